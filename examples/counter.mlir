// A sequence of statements; nexil-opt verifies and prints it back.
"nexil.seq"() ({
^bb0:
}) : () -> ()
