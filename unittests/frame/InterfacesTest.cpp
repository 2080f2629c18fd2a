//===- InterfacesTest.cpp - Group and conditional interfaces --------------===//

#include "NexilTest.h"
#include "nexil/NexilOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Exercises the interfaces that Nexil operations share, by building small pieces of IR and
// querying them through the interface rather than the concrete class. One test adds blocks to an
// `IfOp` step by step and expects the conditional queries to follow. Another puts assignments in
// two groups and checks which ports each group drives or reads. The last verifies a cell and a
// component that have no parent and compares the reported messages. Operands come from
// `makeValue`, so no real cells are needed to feed the queries.
class InterfacesTest : public NexilTest {
protected:
  // `makeValue` builds "test.value", whose dialect is not registered; MLIR rejects such operations
  // unless the context allows them.
  InterfacesTest() { context.allowUnregisteredDialects(); }

  // Each call creates a new operation, so two values of the same type still compare unequal; the
  // drive queries rely on this to tell ports apart.
  Value makeValue(Type type) {
    OperationState state(builder.getUnknownLoc(), "test.value");
    state.addTypes(type);
    return builder.create(state)->getResult(0);
  }
};

TEST_F(InterfacesTest, ConditionalBodies) {
  Value cond = makeValue(builder.getI1Type());
  // Built generically: the builder of the operation puts a block into the
  // then region, and this test starts from regions without blocks.
  OperationState state(builder.getUnknownLoc(), IfOp::getOperationName());
  state.addOperands(cond);
  state.addRegion();
  state.addRegion();
  auto ifOp = cast<IfOp>(builder.create(state));
  // The interface wraps the same operation, so the blocks added below are seen without casting
  // again.
  auto conditional = cast<IfInterface>(ifOp.getOperation());
  EXPECT_FALSE(conditional.thenBodyExists());
  EXPECT_FALSE(conditional.elseBodyExists());
  EXPECT_EQ(conditional.getElseBody(), nullptr);

  // The region takes ownership of the block in `push_back`, so the test must not delete it.
  Block *thenBlock = new Block();
  ifOp.getThenRegion().push_back(thenBlock);
  EXPECT_TRUE(conditional.thenBodyExists());
  EXPECT_EQ(conditional.getThenBody(), thenBlock);
  EXPECT_FALSE(conditional.elseBodyExists());

  ifOp.getElseRegion().push_back(new Block());
  EXPECT_TRUE(conditional.elseBodyExists());
  EXPECT_EQ(conditional.getElseBody(), &ifOp.getElseRegion().front());

  auto staticIf = StaticIfOp::create(builder, builder.getUnknownLoc(), cond,
                                     /*elseBlock=*/false);
  EXPECT_TRUE(isa<IfInterface>(staticIf.getOperation()));
}

TEST_F(InterfacesTest, GroupDriveQueries) {
  auto wires = WiresOp::create(builder, builder.getUnknownLoc());
  OpBuilder inWires = OpBuilder::atBlockEnd(&wires.getBody().front());
  auto group = GroupOp::create(inWires, builder.getUnknownLoc(), "g");
  auto other = CombGroupOp::create(inWires, builder.getUnknownLoc(), "h");
  // A block has to be in each body before `front()` is taken on it below.
  group.getBody().push_back(new Block());
  other.getBody().push_back(new Block());

  Value a = makeValue(builder.getI32Type());
  Value b = makeValue(builder.getI32Type());
  Value c = makeValue(builder.getI32Type());
  Value guard = makeValue(builder.getI1Type());

  OpBuilder inGroup = OpBuilder::atBlockEnd(&group.getBody().front());
  // The first value is the destination, the second the source and the third the guard: `a` is
  // driven, `b` is read.
  AssignOp::create(inGroup, builder.getUnknownLoc(), a, b, guard);
  OpBuilder inOther = OpBuilder::atBlockEnd(&other.getBody().front());
  // A null `Value` leaves this assignment without a guard.
  AssignOp::create(inOther, builder.getUnknownLoc(), c, b, Value());

  auto iface = cast<GroupInterface>(group.getOperation());
  EXPECT_EQ(iface.symName(), builder.getStringAttr("g"));
  EXPECT_EQ(iface.getBody(), &group.getBody().front());

  EXPECT_TRUE(iface.drivesPort(a));
  EXPECT_FALSE(iface.drivesPort(b));
  // An assignment in another group does not count.
  EXPECT_FALSE(iface.drivesPort(c));
  EXPECT_TRUE(cast<GroupInterface>(other.getOperation()).drivesPort(c));

  // With no ports asked for, "all" holds trivially while "any" does not.
  EXPECT_TRUE(iface.drivesAllPorts({}));
  EXPECT_TRUE(iface.drivesAllPorts({a}));
  EXPECT_FALSE(iface.drivesAllPorts({a, c}));
  EXPECT_FALSE(iface.drivesAnyPort({}));
  // `c` is not driven here but `a` is, so a miss on the first port must not end the search.
  EXPECT_TRUE(iface.drivesAnyPort({c, a}));

  // Sources are reads; guards are not.
  EXPECT_TRUE(iface.readsAnyPort({b}));
  EXPECT_FALSE(iface.readsAnyPort({guard}));
  EXPECT_FALSE(iface.readsAnyPort({a}));
  EXPECT_FALSE(iface.readsAnyPort({}));
}

// Cells and components verified on their own, outside any block, report
// the missing parent instead of asking it.
TEST_F(InterfacesTest, DetachedCellAndComponent) {
  // Without an insertion point the builder leaves new operations outside any block, which gives
  // them no parent.
  builder.clearInsertionPoint();
  // `OwningOpRef` erases the operation at the end of the test, as no block owns it.
  OwningOpRef<WireLibOp> cell = WireLibOp::create(
      builder, builder.getUnknownLoc(), "w", builder.getI1Type());
  OwningOpRef<CombComponentOp> component = CombComponentOp::create(
      builder, builder.getUnknownLoc(), builder.getStringAttr("C"), {});
  std::vector<std::string> messages = diagnosticsOf([&] {
    EXPECT_TRUE(failed(verifyCell(cell.get())));
    EXPECT_TRUE(failed(verifyComponent(component.get())));
  });
  // The size is asserted first because the entries are indexed next; the cell was verified first,
  // so its message is entry 0.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "'nexil.std_wire' op has no parent, expected ComponentInterface.");
  EXPECT_EQ(messages[1],
            "'nexil.comb_component' op has no parent, expected ModuleOp.");
}

} // namespace
