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
    the ports of one hardware unit. Each cell supplies its port names,
    directions and attribute dictionaries in result order; everything else is
    derived from those lists.
  }];

  let methods = [
    InterfaceMethod<"Returns the port names, one per result.",
      "::llvm::SmallVector<::llvm::StringRef>", "portNames">,
    InterfaceMethod<"Returns the port directions, one per result.",
      "::llvm::SmallVector<::orvex::nexil::Direction>", "portDirections">,
    InterfaceMethod<"Returns the port attribute dictionaries, one per result.",
      "::llvm::SmallVector<::mlir::DictionaryAttr>", "portAttributes">,
    InterfaceMethod<"Returns the cell's instance name (its sym_name).",
      "::llvm::StringRef", "instanceName", (ins), [{}], [{
        return ::orvex::nexil::detail::getCellInstanceName($_op);
      }]>,
    InterfaceMethod<"Returns the position of a port among the results, or 0.",
      "unsigned", "portIndex", (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortIndex($_op, port);
      }]>,
    InterfaceMethod<"Returns one port record per result.",
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getPortInfo", (ins),
      [{}], [{
        // The cell's own lists are asked in this order.
        auto attributes = $_op.portAttributes();
        auto directions = $_op.portDirections();
        auto names = $_op.portNames();
        return ::orvex::nexil::detail::getCellPortInfo($_op, names, directions,
                                                       attributes);
      }]>,
    InterfaceMethod<"Returns the record of a port (port 0 for a non-port).",
      "::orvex::nexil::PortInfo", "portInfo", (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortAt($_op, port);
      }]>,
    InterfaceMethod<"Returns the direction of a port.",
      "::orvex::nexil::Direction", "direction", (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortAt($_op, port).direction;
      }]>,
    InterfaceMethod<"Returns the name of a port.",
      "::llvm::StringRef", "portName", (ins "::mlir::Value":$port), [{
        ::mlir::StringAttr name =
            ::orvex::nexil::detail::getCellPortAt($_op, port).name;
        return name ? name.getValue() : ::llvm::StringRef();
      }]>,
    InterfaceMethod<"Returns the attribute dictionary of a port.",
      "::mlir::DictionaryAttr", "portDictionaryAttr",
      (ins "::mlir::Value":$port), [{
        return ::orvex::nexil::detail::getCellPortAt($_op, port).attributes;
      }]>,
    InterfaceMethod<"Returns the input ports in result order.",
      "::llvm::SmallVector<::mlir::Value>", "getInputPorts", (ins), [{}], [{
        return ::orvex::nexil::detail::getCellPortsOfDirection(
            $_op, $_op.portDirections(), ::orvex::nexil::Direction::Input);
      }]>,
    InterfaceMethod<"Returns the output ports in result order.",
      "::llvm::SmallVector<::mlir::Value>", "getOutputPorts", (ins), [{}], [{
        return ::orvex::nexil::detail::getCellPortsOfDirection(
            $_op, $_op.portDirections(), ::orvex::nexil::Direction::Output);
      }]>,
    InterfaceMethod<[{
        Returns the ports of the given direction that carry a go, reset, done
        or clk marker, in result order.
      }],
      "::llvm::SmallVector<::mlir::Value>", "filterInterfacePorts",
      (ins "::orvex::nexil::Direction":$dir), [{}], [{
        return ::orvex::nexil::detail::filterCellInterfacePorts(
            $_op, $_op.getPortInfo(), dir);
      }]>,
    InterfaceMethod<"Returns whether the cell holds no state.",
      "bool", "isCombinational">,
  ];

  let verify = [{ return ::orvex::nexil::verifyCell($_op); }];
}

def GroupInterface : OpInterface<"GroupInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = "A group of assignments in the wires region.";

  let methods = [
    InterfaceMethod<"Returns the group's name, or null.",
      "::mlir::StringAttr", "symName", (ins), [{
        return ::llvm::dyn_cast_or_null<::mlir::StringAttr>(
            $_op->getAttr(::mlir::SymbolTable::getSymbolAttrName()));
      }]>,
    InterfaceMethod<"Returns the group's body block.",
      "::mlir::Block *", "getBody", (ins), [{
        if ($_op->getNumRegions() < 1 || $_op->getRegion(0).empty())
          return nullptr;
        return &$_op->getRegion(0).front();
      }]>,
    InterfaceMethod<"Returns whether the group drives the port.",
      "bool", "drivesPort", (ins "::mlir::Value":$port)>,
    InterfaceMethod<"Returns whether the group drives every given port.",
      "bool", "drivesAllPorts", (ins "::mlir::ValueRange":$ports)>,
    InterfaceMethod<"Returns whether the group drives any given port.",
      "bool", "drivesAnyPort", (ins "::mlir::ValueRange":$ports)>,
    InterfaceMethod<"Returns whether the group reads any given port.",
      "bool", "readsAnyPort", (ins "::mlir::ValueRange":$ports)>,
  ];

  let verify = [{ return ::orvex::nexil::verifyGroupInterface($_op); }];
}

def ComponentInterface : OpInterface<"ComponentInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = "A component: typed ports and a body of cells.";

  let methods = [
    InterfaceMethod<"Returns the port names in port order.",
      "::mlir::ArrayAttr", "getPortNames">,
    InterfaceMethod<"Returns every port in port order.",
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getPortInfo">,
    InterfaceMethod<"Returns the input ports in port order.",
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getInputPortInfo">,
    InterfaceMethod<"Returns the output ports in port order.",
      "::llvm::SmallVector<::orvex::nexil::PortInfo>", "getOutputPortInfo">,
    InterfaceMethod<"Returns the component's symbol name.",
      "::llvm::StringRef", "getName">,
    InterfaceMethod<"Returns whether this is a combinational component.",
      "bool", "isComb">,
    InterfaceMethod<"Returns the body region.",
      "::mlir::Region *", "getRegion">,
    InterfaceMethod<"Returns the body block.",
      "::mlir::Block *", "getBodyBlock">,
  ];

  let verify = [{ return ::orvex::nexil::verifyComponent($_op); }];
}

def IfInterface : OpInterface<"IfInterface"> {
  let cppNamespace = "::orvex::nexil";
  let description = "A conditional with a then region and an else region.";

  let methods = [
    InterfaceMethod<"Returns whether the then region holds a block.",
      "bool", "thenBodyExists", (ins), [{
        return $_op->getNumRegions() > 0 && !$_op->getRegion(0).empty();
      }]>,
    InterfaceMethod<"Returns whether the else region holds a block.",
      "bool", "elseBodyExists", (ins), [{
        return $_op->getNumRegions() > 1 && !$_op->getRegion(1).empty();
      }]>,
    InterfaceMethod<"Returns the then block, or null.",
      "::mlir::Block *", "getThenBody", (ins), [{
        if ($_op->getNumRegions() < 1 || $_op->getRegion(0).empty())
          return nullptr;
        return &$_op->getRegion(0).front();
      }]>,
    InterfaceMethod<"Returns the else block, or null.",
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
  let description = "A floating-point cell.";

  let methods = [
    StaticInterfaceMethod<"Returns the floating-point standard.",
      "::orvex::nexil::FloatingPointStandard", "getFloatingPointStandard">,
    StaticInterfaceMethod<
      "Returns the name of the library cell that implements the operation.",
      "std::string", "getNexilLibraryName">,
  ];
}

#endif // NEXIL_INTERFACES_TD
