//===- NexilInterfaces.td - Op interfaces and traits -------*- tablegen -*-===//
//
// The interfaces through which cells, groups, components, conditionals and
// floating-point cells are queried, and the ControlLike and Combinational
// traits.
//
//===----------------------------------------------------------------------===//

#ifndef NEXIL_INTERFACES_TD
#define NEXIL_INTERFACES_TD

include "mlir/IR/OpBase.td"

def ControlLike : NativeOpTrait<"ControlLike"> {
  let cppNamespace = "::orvex::nexil";
}

def Combinational : NativeOpTrait<"Combinational"> {
  let cppNamespace = "::orvex::nexil";
}

def CellInterface : OpInterface<"CellInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = [{
    A cell is an operation standing directly in a component whose results are
    the ports of one hardware unit: a library cell, a register or memory, a
    `nexil.constant`, a `nexil.instance` or a `nexil.primitive`. Each cell
    supplies its port names, directions and attribute dictionaries in result
    order; everything else is derived from those lists. The methods that take
    a port expect a result of this cell and read result 0 for any other
    value.
  }];

  let methods = [
    InterfaceMethod<"Returns the port names, one per result, in result order.",
      "::llvm::SmallVector<::llvm::StringRef>", "portNames">,
    InterfaceMethod<
      "Returns the port directions, one per result, in result order.",
      "::llvm::SmallVector<::orvex::nexil::Direction>", "portDirections">,
    InterfaceMethod<[{
        Returns the attribute dictionaries of the ports, one per result, in
        result order: the markers `go`, `done`, `clk` and `reset` and any other
        attributes of each port.
      }],
      "::llvm::SmallVector<::mlir::DictionaryAttr>", "portAttributes">,
    InterfaceMethod<
      "Returns the cell's instance name, its `sym_name`; empty without one.",
      "::llvm::StringRef", "instanceName", (ins), [{}], [{
        return ::orvex::nexil::detail::getCellInstanceName($_op);
      }]>,
    InterfaceMethod<
      "Returns the result number of `port`; 0 for a value that is no result.",
      "unsigned", "portIndex", (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortIndex($_op, port);
      }]>,
    InterfaceMethod<[{
        Returns one `PortInfo` per result, in result order: the port's name,
        type, direction and attribute dictionary.
      }],
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getPortInfo", (ins),
      [{}], [{
        // The cell's own lists are asked in this order.
        auto attributes = $_op.portAttributes();
        auto directions = $_op.portDirections();
        auto names = $_op.portNames();
        return ::orvex::nexil::detail::getCellPortInfo($_op, names, directions,
                                                       attributes);
      }]>,
    InterfaceMethod<[{
        Returns the `PortInfo` of `port`, that of result 0 for a value that is
        no result, and an empty record for a cell without ports.
      }],
      "::orvex::nexil::PortInfo", "portInfo", (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortAt($_op, port);
      }]>,
    InterfaceMethod<"Returns the direction of `port`, read from `portInfo`.",
      "::orvex::nexil::Direction", "direction", (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortAt($_op, port).direction;
      }]>,
    InterfaceMethod<
      "Returns the name of `port`, read from `portInfo`; empty without one.",
      "::llvm::StringRef", "portName", (ins "::mlir::Value":$port), [{
        ::mlir::StringAttr name =
            ::orvex::nexil::detail::getCellPortAt($_op, port).name;
        return name ? name.getValue() : ::llvm::StringRef();
      }]>,
    InterfaceMethod<[{
        Returns the attribute dictionary of `port`, read from `portInfo`; null
        without one.
      }],
      "::mlir::DictionaryAttr", "portDictionaryAttr",
      (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortAt($_op, port).attributes;
      }]>,
    InterfaceMethod<
      "Returns the results that are input ports, in result order.",
      "::llvm::SmallVector<::mlir::Value>", "getInputPorts", (ins), [{}], [{
        return ::orvex::nexil::detail::getCellPortsOfDirection(
            $_op, $_op.portDirections(), ::orvex::nexil::Direction::Input);
      }]>,
    InterfaceMethod<
      "Returns the results that are output ports, in result order.",
      "::llvm::SmallVector<::mlir::Value>", "getOutputPorts", (ins), [{}], [{
        return ::orvex::nexil::detail::getCellPortsOfDirection(
            $_op, $_op.portDirections(), ::orvex::nexil::Direction::Output);
      }]>,
    InterfaceMethod<[{
        Returns the ports of direction `dir` that carry a `go`, `reset`,
        `done` or `clk` marker, in result order.
      }],
      "::llvm::SmallVector<::mlir::Value>", "filterInterfacePorts",
      (ins "::orvex::nexil::Direction":$dir), [{}], [{
        return ::orvex::nexil::detail::filterCellInterfacePorts(
            $_op, $_op.getPortInfo(), dir);
      }]>,
    InterfaceMethod<[{
        Returns whether the cell holds no state: true for the combinational
        library cells (`nexil.std_add`, `nexil.std_lt`, `nexil.std_mux`, ...),
        `nexil.constant` and an instance of a `nexil.comb_component`; false
        for the others, the floating-point cells among them.
      }],
      "bool", "isCombinational">,
  ];

  let verify = [{ return ::orvex::nexil::verifyCell($_op); }];
}

def GroupInterface : OpInterface<"GroupInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = [{
    A group of assignments in the wires of a component: `nexil.group`,
    `nexil.comb_group` or `nexil.static_group`. The drive and read queries
    count the assignments directly in the group's body.
  }];

  let methods = [
    InterfaceMethod<
      "Returns the group's name, its `sym_name`; null without one.",
      "::mlir::StringAttr", "symName", (ins), [{
        return ::llvm::dyn_cast_or_null<::mlir::StringAttr>(
            $_op->getAttr(::mlir::SymbolTable::getSymbolAttrName()));
      }]>,
    InterfaceMethod<
      "Returns the group's body block; null when its region is empty.",
      "::mlir::Block *", "getBody", (ins), [{
        if ($_op->getNumRegions() < 1 || $_op->getRegion(0).empty())
          return nullptr;
        return &$_op->getRegion(0).front();
      }]>,
    InterfaceMethod<[{
        Returns whether an assignment in the group has `port` as its
        destination or, when `port` is an output port of a cell, whether the
        group drives an input port of that cell.
      }],
      "bool", "drivesPort", (ins "::mlir::Value":$port)>,
    InterfaceMethod<[{
        Returns whether every value of `ports` is the destination of an
        assignment in the group.
      }],
      "bool", "drivesAllPorts", (ins "::mlir::ValueRange":$ports)>,
    InterfaceMethod<[{
        Returns whether some value of `ports` is the destination of an
        assignment in the group.
      }],
      "bool", "drivesAnyPort", (ins "::mlir::ValueRange":$ports)>,
    InterfaceMethod<[{
        Returns whether some value of `ports` is the source of an assignment
        in the group; guards are not counted.
      }],
      "bool", "readsAnyPort", (ins "::mlir::ValueRange":$ports)>,
  ];

  let verify = [{ return ::orvex::nexil::verifyGroupInterface($_op); }];
}

def ComponentInterface : OpInterface<"ComponentInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = [{
    A component, `nexil.component` or `nexil.comb_component`: typed ports and
    a body of cells and a `nexil.wires`. The operation classes add what only
    `nexil.component` has (`ComponentOp::getControlOp`) and what the interface
    leaves out (`getWiresOp` on both).
  }];

  let methods = [
    InterfaceMethod<
      "Returns the port names (the `portNames` property) in port order.",
      "::mlir::ArrayAttr", "getPortNames">,
    InterfaceMethod<[{
        Returns one `PortInfo` per port, in port order (that of the body's
        arguments): its name, type, direction and attribute dictionary.
      }],
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getPortInfo">,
    InterfaceMethod<"Returns the `PortInfo` of each input port, in port order.",
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getInputPortInfo">,
    InterfaceMethod<
      "Returns the `PortInfo` of each output port, in port order.",
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getOutputPortInfo">,
    InterfaceMethod<"Returns the component's symbol name, without `@`.",
      "::llvm::StringRef", "getName">,
    InterfaceMethod<
      "Returns whether the component is a `nexil.comb_component`.",
      "bool", "isComb">,
    InterfaceMethod<
      "Returns the body region; null for an operation without regions.",
      "::mlir::Region *", "getRegion">,
    InterfaceMethod<[{
        Returns the body block, whose arguments are the ports in port order;
        null when the body is empty.
      }],
      "::mlir::Block *", "getBodyBlock">,
  ];

  let verify = [{ return ::orvex::nexil::verifyComponent($_op); }];
}

def IfInterface : OpInterface<"IfInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = [{
    A conditional with a then region and an else region, `nexil.if` or
    `nexil.static_if`; the else region is empty when no `else` is written.
  }];

  let methods = [
    InterfaceMethod<"Returns whether the then region holds a block.",
      "bool", "thenBodyExists", (ins), [{
        return $_op->getNumRegions() > 0 && !$_op->getRegion(0).empty();
      }]>,
    InterfaceMethod<"Returns whether the else region holds a block.",
      "bool", "elseBodyExists", (ins), [{
        return $_op->getNumRegions() > 1 && !$_op->getRegion(1).empty();
      }]>,
    InterfaceMethod<
      "Returns the then block; null when the then region is empty.",
      "::mlir::Block *", "getThenBody", (ins), [{
        if ($_op->getNumRegions() < 1 || $_op->getRegion(0).empty())
          return nullptr;
        return &$_op->getRegion(0).front();
      }]>,
    InterfaceMethod<
      "Returns the else block; null when there is no else branch.",
      "::mlir::Block *", "getElseBody", (ins), [{
        if ($_op->getNumRegions() < 2 || $_op->getRegion(1).empty())
          return nullptr;
        return &$_op->getRegion(1).front();
      }]>,
  ];

  let verify = [{ return ::orvex::nexil::verifyIf($_op); }];
}

def FloatingPointOpInterface : OpInterface<"FloatingPointOpInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = [{
    A floating-point cell; its other queries are those of `CellInterface`.
  }];

  let methods = [
    StaticInterfaceMethod<
      "Returns the floating-point standard the cell follows (IEEE 754).",
      "::orvex::nexil::FloatingPointStandard", "getFloatingPointStandard">,
    StaticInterfaceMethod<
      "Returns the name of the library cell that implements the operation.",
      "std::string", "getNexilLibraryName">,
  ];
}

#endif // NEXIL_INTERFACES_TD
