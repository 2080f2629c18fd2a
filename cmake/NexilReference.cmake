# NexilReference.cmake - joins the operation reference into one document.
#
# Run with `cmake -DDIALECT=... -DINTERFACES=... -DOUTPUT=... -P`: DIALECT is
# mlir-tblgen's -gen-dialect-doc output, INTERFACES its -gen-op-interface-docs
# output. The interfaces follow the operations as one more section of the
# dialect, their headings one level down.

file(READ ${DIALECT} dialect)
file(READ ${INTERFACES} interfaces)

# Drop the interface document's own banner and title.
string(REGEX REPLACE "^<!--[^\n]*-->\n+# [^\n]*\n" "" interfaces "${interfaces}")
# Every heading one level down: the interface descriptions hold no code line
# that starts with `#`.
string(REGEX REPLACE "\n(#+ )" "\n#\\1" interfaces "${interfaces}")
# mlir-tblgen marks every method without a fixed body as one to implement,
# also those with a default implementation; a host only calls them.
string(REPLACE "\nNOTE: This method *must* be implemented by the user.\n" ""
       interfaces "${interfaces}")

string(REGEX REPLACE "\n+$" "\n" dialect "${dialect}")
file(WRITE ${OUTPUT} "${dialect}
## Operation interfaces

A host reaches these methods on any operation that has the interface, as
`mlir::dyn_cast<orvex::nexil::CellInterface>(op)`; each operation above names
its interfaces.
${interfaces}")
