//===- CombinationalCellsTest.cpp - Ports of the combinational cells ------===//
//
// The port lists that the combinational library cells answer through
// CellInterface, the interface defaults on them, and their builders.
//
//===----------------------------------------------------------------------===//

#include "nexil/CombinationalCells.h"
#include "NexilTest.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/IR/MLIRContext.h"
#include "llvm/Support/raw_ostream.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Cells are built with the fixture's builder, cast to CellInterface, and their answers compared
// with literal port tables. A cell's ports are its results, inputs included, so each test passes
// one type per port and no operands. The shared helper first checks the tables that are fixed per
// cell kind, then the records derived from the actual results, so it suits cells whose result
// count matches the table. No test verifies a built cell, which is what lets some of them use
// mismatched types or a wrong number of results.
class CombinationalCellsTest : public NexilTest {
protected:
  /// Checks the port table of `op` through CellInterface: names and
  /// directions as given, an empty (not null) dictionary per port, and no
  /// interface port.
  static void expectPortTable(Operation *op, ArrayRef<StringRef> names,
                              ArrayRef<Direction> directions) {
    // A missing interface fails the test here instead of tripping the assertion inside cast. A
    // failed ASSERT returns from this helper alone; the calling test carries on.
    auto cell = dyn_cast<CellInterface>(op);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell.portNames(), SmallVector<StringRef>(names));
    EXPECT_EQ(cell.portDirections(), SmallVector<Direction>(directions));
    SmallVector<DictionaryAttr> dictionaries = cell.portAttributes();
    ASSERT_EQ(dictionaries.size(), names.size());
    for (DictionaryAttr dictionary : dictionaries) {
      ASSERT_TRUE(dictionary);
      EXPECT_TRUE(dictionary.empty());
    }

    SmallVector<PortInfo> ports = cell.getPortInfo();
    // The loop below indexes the results, names and directions with the same counter, so this must
    // be fatal. Callers have to pass at least as many names and directions as the operation has
    // results.
    ASSERT_EQ(ports.size(), op->getNumResults());
    for (auto [i, port] : llvm::enumerate(ports)) {
      EXPECT_EQ(port.name.getValue(), names[i]);
      EXPECT_EQ(port.type, op->getResult(i).getType());
      EXPECT_EQ(port.direction, directions[i]);
      // Attributes are uniqued per context, so this compares pointers; a null dictionary would not
      // equal the empty one.
      EXPECT_EQ(port.attributes, DictionaryAttr::get(op->getContext()));
    }

    // The interface method and the trait are separate answers and can disagree on other cells, so
    // both are checked.
    EXPECT_TRUE(cell.isCombinational());
    EXPECT_TRUE(op->hasTrait<Combinational>());
    EXPECT_TRUE(cell.filterInterfacePorts(Input).empty());
    EXPECT_TRUE(cell.filterInterfacePorts(Output).empty());
  }
};

using Names = SmallVector<StringRef>;
using Types = SmallVector<Type>;

TEST_F(CombinationalCellsTest, BinaryCellPorts) {
  Type i32 = builder.getI32Type();
  auto add = AddLibOp::create(builder, loc, "c", TypeRange{i32, i32, i32});
  expectPortTable(add, {"left", "right", "out"}, {Input, Input, Output});

  auto cell = cast<CellInterface>(add.getOperation());
  EXPECT_EQ(cell.instanceName(), "c");
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"left", "right"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out"}));

  Value out = add.getOut();
  // With left and right as results 0 and 1, out is result 2, and the queries below look up their
  // table entry by that index.
  EXPECT_EQ(cell.portIndex(out), 2u);
  EXPECT_EQ(cell.portName(out), "out");
  EXPECT_EQ(cell.direction(out), Output);
  EXPECT_EQ(cell.portDictionaryAttr(out), DictionaryAttr::get(&context));
}

// A value that belongs to another cell is not rejected: the index lookup falls back to 0. The out
// port of the subtractor, result 2 of its own cell, is therefore described as left, an input, by
// the xor cell. A caller cannot tell this answer from a genuine port 0.
TEST_F(CombinationalCellsTest, ForeignValueAnswersPortZero) {
  Type i8 = builder.getI8Type();
  auto first = XorLibOp::create(builder, loc, "x", TypeRange{i8, i8, i8});
  auto other = SubLibOp::create(builder, loc, "s", TypeRange{i8, i8, i8});
  auto cell = cast<CellInterface>(first.getOperation());
  Value foreign = other.getOut();
  EXPECT_EQ(cell.portIndex(foreign), 0u);
  PortInfo info = cell.portInfo(foreign);
  EXPECT_EQ(info.name.getValue(), "left");
  EXPECT_EQ(info.direction, Input);
  // Both cells use i8 throughout, so this does not show which of the two the type is taken from.
  EXPECT_EQ(info.type, i8);
  EXPECT_EQ(cell.portName(foreign), "left");
}

TEST_F(CombinationalCellsTest, BinaryCellBuilders) {
  // The types are appended as given; the builder checks nothing.
  Type i8 = builder.getI8Type(), i16 = builder.getI16Type();
  // The odd i16 in the middle would expose a builder that derived the types from the first one.
  auto sub = SubLibOp::create(builder, loc, "s", TypeRange{i8, i16, i8});
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub.getSymName(), "s");
  EXPECT_EQ(Types(sub->getResultTypes()), (Types{i8, i16, i8}));
  EXPECT_EQ(sub->getLoc(), loc);

  Location named = NameLoc::get(builder.getStringAttr("here"));
  // The location differs from the fixture's loc, so the check on getLoc below proves that the cell
  // takes it from the implicit builder.
  ImplicitLocOpBuilder implicit(named, builder);
  auto shru = ShruLibOp::create(implicit, "r", TypeRange{i8, i8, i8});
  ASSERT_TRUE(shru);
  EXPECT_EQ(shru.getSymName(), "r");
  EXPECT_EQ(shru->getLoc(), named);
  EXPECT_EQ(shru->getNumResults(), 3u);
}

TEST_F(CombinationalCellsTest, ComparisonCellPorts) {
  Type i8 = builder.getI8Type(), i1 = builder.getI1Type();
  // The result port is i1 while the compared ports are i8, so the type check on out cannot pass by
  // picking up an input's type.
  auto ge = GeLibOp::create(builder, loc, "ge0", TypeRange{i8, i8, i1});
  expectPortTable(ge, {"left", "right", "out"}, {Input, Input, Output});
  auto cell = cast<CellInterface>(ge.getOperation());
  PortInfo out = cell.portInfo(ge.getOut());
  EXPECT_EQ(out.name.getValue(), "out");
  EXPECT_EQ(out.type, i1);
  EXPECT_EQ(out.direction, Output);

  // A built cell prints with its results named after its ports and without
  // an attribute dictionary. It stands outside a component, so the printer
  // must not verify it.
  std::string text;
  llvm::raw_string_ostream os(text);
  ge->print(os, OpPrintingFlags().assumeVerified());
  // Each result name joins the symbol name, a dot and the port name: ge0 and left give %ge0.left.
  EXPECT_EQ(text, "%ge0.left, %ge0.right, %ge0.out = nexil.std_ge @ge0 : i8, "
                  "i8, i1");
}

TEST_F(CombinationalCellsTest, OneInputCellPorts) {
  Type i8 = builder.getI8Type(), i16 = builder.getI16Type();
  // Two different widths show that each record takes the type of its own result: i8 for in, i16
  // for out.
  auto pad = PadLibOp::create(builder, loc, "p", TypeRange{i8, i16});
  expectPortTable(pad, {"in", "out"}, {Input, Output});
  auto cell = cast<CellInterface>(pad.getOperation());
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"in"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out"}));
  EXPECT_EQ(cell.portInfo(pad.getOut()).type, i16);

  // The wire is built from one type, used for both ports.
  auto wire = WireLibOp::create(builder, loc, "w", builder.getI32Type());
  expectPortTable(wire, {"in", "out"}, {Input, Output});
  EXPECT_EQ(Types(wire->getResultTypes()),
            (Types{builder.getI32Type(), builder.getI32Type()}));
}

TEST_F(CombinationalCellsTest, MultiplexerPorts) {
  Type i1 = builder.getI1Type(), i4 = builder.getIntegerType(4);
  ImplicitLocOpBuilder implicit(loc, builder);
  // The i1 condition comes first, ahead of the three i4 data ports, so the type order has to
  // follow the port order.
  auto mux = MuxLibOp::create(implicit, "m", TypeRange{i1, i4, i4, i4});
  expectPortTable(mux, {"cond", "tru", "fal", "out"},
                  {Input, Input, Input, Output});
  EXPECT_EQ(Types(mux->getResultTypes()), (Types{i1, i4, i4, i4}));
  auto cell = cast<CellInterface>(mux.getOperation());
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"cond", "tru", "fal"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out"}));
}

TEST_F(CombinationalCellsTest, WrongResultCountKeepsFixedTables) {
  // The port tables do not depend on the results; the port records stay
  // within them.
  Type i8 = builder.getI8Type();
  // A slice has two table entries, in and out, but is given three results here.
  auto slice = SliceLibOp::create(builder, loc, "s", TypeRange{i8, i8, i8});
  auto cell = cast<CellInterface>(slice.getOperation());
  EXPECT_EQ(cell.portNames().size(), 2u);
  EXPECT_EQ(cell.portAttributes().size(), 2u);
  SmallVector<PortInfo> ports = cell.getPortInfo();
  ASSERT_EQ(ports.size(), 3u);
  // Each result still gets a record. The third has no table entry, so its dictionary is null
  // rather than empty, and it appears in neither the input nor the output list below.
  EXPECT_FALSE(ports[2].attributes);
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"in"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out"}));
}

TEST_F(CombinationalCellsTest, AdaptorReportsMissingName) {
  std::string message;
  // Returning success marks the diagnostic as handled, so it goes no further. The string keeps
  // just the latest message.
  ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
    message = diag.str();
    return success();
  });
  // Default properties leave sym_name null, which is the condition the adaptor has to report. The
  // adaptor needs no operation, so the location for the message is passed to verify.
  SubLibOp::Properties properties;
  SubLibOpAdaptor adaptor(ValueRange{}, DictionaryAttr::get(&context),
                          properties);
  EXPECT_TRUE(failed(adaptor.verify(loc)));
  EXPECT_EQ(message, "'nexil.std_sub' op requires attribute 'sym_name'");
}

} // namespace
