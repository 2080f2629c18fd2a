//===- StatefulCellsTest.cpp - Ports of the stateful cells ----------------===//
//
// The port lists and markers that the register, memories, pipelined and
// floating-point cells answer through CellInterface, their builders, and the
// FloatingPointOpInterface answers of the IEEE 754 cells.
//
//===----------------------------------------------------------------------===//

#include "nexil/StatefulCells.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "gtest/gtest.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

class StatefulCellsTest : public ::testing::Test {
protected:
  StatefulCellsTest() : builder(&context) {
    context.loadDialect<NexilDialect>();
    module = ModuleOp::create(UnknownLoc::get(&context));
    builder.setInsertionPointToEnd(module->getBody());
    loc = builder.getUnknownLoc();
  }

  /// The port names of `ports`, in order.
  static SmallVector<StringRef> namesOf(CellInterface cell,
                                        ArrayRef<Value> ports) {
    SmallVector<StringRef> names;
    for (Value port : ports)
      names.push_back(cell.portName(port));
    return names;
  }

  /// The marker keys of every port of `cell`, one entry per port ("" for a
  /// port with an empty dictionary).
  static SmallVector<std::string> markersOf(CellInterface cell) {
    SmallVector<std::string> markers;
    for (const PortInfo &port : cell.getPortInfo()) {
      std::string keys;
      for (StringRef key : port.getAllIdentifiers())
        keys += key.str();
      markers.push_back(keys);
    }
    return markers;
  }

  MLIRContext context;
  OpBuilder builder;
  OwningOpRef<ModuleOp> module;
  Location loc = UnknownLoc::get(&context);
};

using Names = SmallVector<StringRef>;
using Markers = SmallVector<std::string>;

TEST_F(StatefulCellsTest, RegisterBuilders) {
  auto byWidth = RegisterOp::create(builder, loc, "r", 8);
  Type i8 = builder.getI8Type(), i1 = builder.getI1Type();
  EXPECT_EQ(SmallVector<Type>(byWidth->getResultTypes()),
            (SmallVector<Type>{i8, i1, i1, i1, i8, i1}));
  EXPECT_EQ(byWidth.getSymName(), "r");

  Type f32 = builder.getF32Type();
  auto byType = RegisterOp::create(builder, loc, "f", f32);
  EXPECT_EQ(SmallVector<Type>(byType->getResultTypes()),
            (SmallVector<Type>{f32, i1, i1, i1, f32, i1}));
}

TEST_F(StatefulCellsTest, RegisterPorts) {
  auto reg = RegisterOp::create(builder, loc, "r", 32);
  auto cell = cast<CellInterface>(reg.getOperation());
  EXPECT_EQ(cell.instanceName(), "r");
  EXPECT_FALSE(cell.isCombinational());
  EXPECT_FALSE(reg->hasTrait<Combinational>());

  SmallVector<PortInfo> ports = cell.getPortInfo();
  ASSERT_EQ(ports.size(), 6u);
  EXPECT_EQ(ports[0].name.getValue(), "in");
  EXPECT_EQ(ports[4].direction, Output);
  EXPECT_EQ(ports[4].type, builder.getI32Type());
  EXPECT_EQ(markersOf(cell), (Markers{"", "go", "clk", "reset", "", "done"}));
  // Markers are 1 : i1 and unmarked ports carry an empty, not a null,
  // dictionary.
  EXPECT_EQ(ports[1].attributes.get("go"), builder.getBoolAttr(true));
  ASSERT_TRUE(ports[0].attributes);
  EXPECT_TRUE(ports[0].attributes.empty());

  EXPECT_EQ(namesOf(cell, cell.getInputPorts()),
            (Names{"in", "write_en", "clk", "reset"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out", "done"}));
  // Interface ports come in result order, not in marker order.
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)),
            (Names{"write_en", "clk", "reset"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Output)), (Names{"done"}));

  // The go port is result 1 and the done port the last result.
  EXPECT_EQ(cell.portIndex(reg.getWriteEn()), 1u);
  EXPECT_EQ(cell.portIndex(reg.getDone()), 5u);
}

TEST_F(StatefulCellsTest, RegisterWithWrongResultCount) {
  // An unverified register keeps its six-entry lists; the queries stay
  // within its results.
  OperationState state(loc, RegisterOp::getOperationName());
  state.addAttribute("sym_name", builder.getStringAttr("r"));
  state.addTypes({builder.getI32Type(), builder.getI1Type()});
  auto reg = cast<RegisterOp>(builder.create(state));
  auto cell = cast<CellInterface>(reg.getOperation());
  EXPECT_EQ(reg.portNames().size(), 6u);
  EXPECT_EQ(cell.getPortInfo().size(), 2u);
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"in", "write_en"}));
  EXPECT_TRUE(cell.getOutputPorts().empty());
}

} // namespace
