// RUN: nexil-opt %s -mlir-very-unsafe-disable-verifier-on-parsing -mlir-print-assume-verified | FileCheck %s

// Components whose port properties disagree are printed without reading past
// any of them; the ports shown are those that every property describes.

// More names than types: one port.
// CHECK-LABEL: nexil.comb_component @Names(%a: i1) -> () {
"nexil.comb_component"() <{function_type = (i1) -> (), portAttributes = [{}, {}], portDirections = 0 : i2, portNames = ["a", "b"]}> ({
^bb0(%x: i1):
}) {sym_name = "Names"} : () -> ()

// A direction word narrower than the port list: one port, an output.
// CHECK-LABEL: nexil.component @Narrow() -> (%a: i1) {
"nexil.component"() <{function_type = (i1, i1) -> (), portAttributes = [{}, {}], portDirections = 1 : i1, portNames = ["a", "b"]}> ({
^bb0(%x: i1, %y: i1):
}) {sym_name = "Narrow"} : () -> ()

// Entries of the wrong kind read as an empty name or dictionary; a port
// without a body argument gets a placeholder.
// CHECK-LABEL: nexil.comb_component @Kinds(%arg0: i1, %arg1: i2) -> () {
// CHECK:       } {portNames = ["", "b"]}
"nexil.comb_component"() <{function_type = (i1, i2) -> (), portAttributes = ["x", {}], portDirections = 0 : i2, portNames = [7, "b"]}> ({
^bb0(%x: i1):
}) {sym_name = "Kinds"} : () -> ()

// No function type, no region block, no region at all.
// CHECK-LABEL: nexil.component @NoType() -> () {
"nexil.component"() <{function_type = i1, portAttributes = [{}], portDirections = 0 : i1, portNames = ["a"]}> ({
}) {sym_name = "NoType"} : () -> ()
// CHECK-LABEL: nexil.component @NoRegion() -> () {
"nexil.component"() <{function_type = () -> (), portAttributes = [], portDirections = 0 : i0, portNames = []}> {sym_name = "NoRegion"} : () -> ()
// CHECK-LABEL: nexil.comb_component @NoProperties() -> () {
"nexil.comb_component"() ({
^bb0:
}) {sym_name = "NoProperties"} : () -> ()
