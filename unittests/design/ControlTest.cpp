//===- ControlTest.cpp - Control builders, queries and detached checks ----===//

#include "NexilTest.h"
#include "nexil/Design.h"
#include "orvex/fsm/FSM.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Runs the control operations on IR that is built or parsed in memory, covering their builders,
// the walk that collects invocations, and the parent and group checks. Tests either create
// operations with the inherited builder or hand text to parseControl, which keeps the module in
// the fixture so that the returned operation stays valid. Checks that should fail run inside
// diagnosticsOf, and the strings it returns are compared with the expected ones, so rewording a
// diagnostic breaks these tests.
class ControlTest : public NexilTest {
protected:
  /// A component with the four required markers and its wires and control.
  ComponentOp buildComponent() {
    // Makes an i1 port whose dictionary has one entry, keyed by the port's own name and holding an
    // i1 integer of 1. The name therefore serves both as port name and as marker.
    auto marked = [&](StringRef name, Direction dir) {
      return PortInfo{
          builder.getStringAttr(name), builder.getI1Type(), dir,
          builder.getDictionaryAttr(builder.getNamedAttr(
              name, builder.getIntegerAttr(builder.getI1Type(), 1)))};
    };
    SmallVector<PortInfo> ports = {marked("go", Input), marked("clk", Input),
                                   marked("reset", Input),
                                   marked("done", Output)};
    return ComponentOp::create(builder, loc, builder.getStringAttr("C"), ports);
  }

  /// Parses `source` without verifying it; the first control operation.
  ControlOp parseControl(StringRef source) {
    // Loaded before parsing because the text may hold `fsm` operations, and the parser rejects
    // operations of a dialect the context does not know.
    context.loadDialect<orvex::fsm::FSMDialect>();
    // The texts may name cells that do not exist, as @first to @fourth do below, so only the
    // syntax has to be accepted.
    ParserConfig config(&context, /*verifyAfterParse=*/false);
    parsed = parseSourceString<ModuleOp>(source, config);
    if (!parsed)
      return {};
    ControlOp control;
    // The walk is post-order and runs to its end. The null test keeps the first hit, so a control
    // nested in another would win over the outer one.
    parsed->walk([&](ControlOp op) {
      if (!control)
        control = op;
    });
    return control;
  }

  // Owns the operations that parseControl returns handles to. A second call replaces the module
  // and leaves the earlier handles dangling.
  OwningOpRef<ModuleOp> parsed;
};

TEST_F(ControlTest, BodyBuildersAddOneEmptyBlock) {
  SmallVector<Operation *> ops = {
      ControlOp::create(builder, loc), SeqOp::create(builder, loc),
      ParOp::create(builder, loc), StaticSeqOp::create(builder, loc),
      StaticParOp::create(builder, loc)};
  for (Operation *op : ops) {
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->getNumRegions(), 1u) << op->getName().getStringRef().str();
    // Asserted rather than expected, because front() on a region without blocks is undefined.
    ASSERT_EQ(op->getRegion(0).getBlocks().size(), 1u);
    EXPECT_TRUE(op->getRegion(0).front().empty());
    EXPECT_EQ(op->getRegion(0).front().getNumArguments(), 0u);
  }

  // A location made just for this builder, so the comparison below shows that create took it from
  // the implicit builder.
  ImplicitLocOpBuilder implicit(NameLoc::get(builder.getStringAttr("here")),
                                builder);
  StaticParOp par = StaticParOp::create(implicit);
  ASSERT_TRUE(par);
  EXPECT_EQ(par->getLoc(), implicit.getLoc());
}

TEST_F(ControlTest, EnableBuilders) {
  // The name alone goes through the attribute list into the property.
  EnableOp byName = EnableOp::create(builder, loc, "A");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName.getGroupName(), "A");
  EXPECT_EQ(byName.getGroupNameAttr(), FlatSymbolRefAttr::get(&context, "A"));
  EXPECT_FALSE(byName.getCompiledGroups());
  // The name has to end up in the property alone. Had it stayed behind as a discardable attribute,
  // this dictionary would not be empty.
  EXPECT_TRUE(byName->getDiscardableAttrDictionary().empty());

  ImplicitLocOpBuilder implicit(loc, builder);
  EXPECT_EQ(EnableOp::create(implicit, "B").getGroupName(), "B");

  ArrayAttr compiled =
      builder.getArrayAttr({FlatSymbolRefAttr::get(&context, "X")});
  EnableOp withArray = EnableOp::create(
      builder, loc, FlatSymbolRefAttr::get(&context, "A"), compiled);
  EXPECT_EQ(withArray.getCompiledGroups(), compiled);
  // A null array counts as no array: the optional getter answers false, just as after the builder
  // that takes only a name.
  EXPECT_FALSE(
      EnableOp::create(builder, loc, "A", ArrayAttr()).getCompiledGroups());
  EnableOp typed =
      EnableOp::create(builder, loc, TypeRange(), StringRef("A"), compiled);
  EXPECT_EQ(typed.getCompiledGroups(), compiled);
  EXPECT_EQ(typed->getNumResults(), 0u);

  // The generic builder converts inherent attributes into properties.
  EnableOp generic = EnableOp::create(
      builder, loc, TypeRange(), ValueRange(),
      {builder.getNamedAttr("groupName",
                            FlatSymbolRefAttr::get(&context, "G"))});
  EXPECT_EQ(generic.getGroupName(), "G");

  generic.setGroupName("H");
  EXPECT_EQ(generic.getGroupNameAttr(), FlatSymbolRefAttr::get(&context, "H"));
}

// The four invocations sit at different depths: directly in the sequence, in each branch of the
// if, and inside an operation of another dialect. All must be found, in text order, so the then
// branch comes before the else branch.
TEST_F(ControlTest, InvokeOpsInWalkOrder) {
  ControlOp control = parseControl(R"mlir(
    nexil.component @C(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i1, i1, i1, i1, i1, i1
      nexil.control {
        nexil.seq {
          "nexil.invoke"(%r.in, %go) <{callee = @first, inputNames = [], portNames = [], refCellsMap = []}> : (i1, i1) -> ()
          "nexil.if"(%go) ({
            "nexil.invoke"() <{callee = @second, inputNames = [], portNames = [], refCellsMap = []}> : () -> ()
          }, {
            "nexil.invoke"() <{callee = @third, inputNames = [], portNames = [], refCellsMap = []}> : () -> ()
          }) : (i1) -> ()
          fsm.machine {
            "nexil.invoke"() <{callee = @fourth, inputNames = [], portNames = [], refCellsMap = []}> : () -> ()
          }
        }
      }
    }
  )mlir");
  ASSERT_TRUE(control);
  SmallVector<StringRef> callees;
  for (InvokeOp invoke : control.getInvokeOps())
    callees.push_back(invoke.getCallee());
  EXPECT_EQ(callees,
            SmallVector<StringRef>({"first", "second", "third", "fourth"}));

  EXPECT_TRUE(ControlOp::create(builder, loc).getInvokeOps().empty());
}

TEST_F(ControlTest, DetachedControlLikeOpIsReported) {
  OwningOpRef<SeqOp> seq = SeqOp::create(builder, loc);
  // remove() unlinks the operation from its block without destroying it, which leaves it without a
  // parent and with `seq` as its sole owner.
  seq->getOperation()->remove();
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verifyControlLikeOp(*seq))); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.seq' op has no parent, which is not allowed "
                         "for a control-like operation.");
}

TEST_F(ControlTest, UnregisteredParentCountsUnderItsNamesDialect) {
  // MLIR refuses to create operations with unregistered names unless the context allows it.
  context.allowUnregisteredDialects();
  auto enableIn = [&](StringRef parentName) {
    OperationState state(loc, parentName);
    state.addRegion()->push_back(new Block());
    Operation *parent = builder.create(state);
    // Restores the insertion point on return, so the second call creates its parent beside the
    // first one and not inside it.
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(&parent->getRegion(0).front());
    return EnableOp::create(builder, loc, "A");
  };

  // An unknown operation of an unloaded dialect is of another dialect.
  EnableOp elsewhere = enableIn("other.unknown");
  EXPECT_TRUE(diagnosticsOf([&] {
                EXPECT_TRUE(succeeded(verifyControlLikeOp(elsewhere)));
              }).empty());

  // One named after this dialect gets no early pass.
  EnableOp here = enableIn("nexil.unknown");
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verifyControlLikeOp(here))); });
  ASSERT_EQ(messages.size(), 1u);
  // The middle of the message is the printed parent, whose exact layout belongs to MLIR's printer,
  // so only the two ends and the parent's name are compared.
  StringRef message = messages[0];
  EXPECT_TRUE(message.starts_with("'nexil.enable' op has parent: "))
      << message.str();
  EXPECT_TRUE(message.contains("\"nexil.unknown\"")) << message.str();
  EXPECT_TRUE(message.ends_with(
      ", which is not allowed for a control-like operation."));
}

TEST_F(ControlTest, EnableWithoutWiresFindsNoGroup) {
  ComponentOp component = buildComponent();
  // The component builder has already made the wires, so they are erased to leave a component in
  // which the group lookup has nowhere to look.
  component.getWiresOp()->erase();
  builder.setInsertionPointToEnd(&component.getControlOp().getBody().front());
  EnableOp inComponent = EnableOp::create(builder, loc, "A");

  // Back at the top level of the module, where no component encloses the enable at all.
  builder.setInsertionPointToEnd(module->getBody());
  EnableOp outside = EnableOp::create(builder, loc, "B");

  SymbolTableCollection tables;
  std::vector<std::string> messages = diagnosticsOf([&] {
    // The symbol check is called directly, so each enable contributes just its own message and
    // nothing else in the module is judged.
    EXPECT_TRUE(failed(inComponent.verifySymbolUses(tables)));
    EXPECT_TRUE(failed(outside.verifySymbolUses(tables)));
  });
  EXPECT_EQ(messages, std::vector<std::string>(
                          {"'nexil.enable' op with group 'A', which does not "
                           "exist.",
                           "'nexil.enable' op with group 'B', which does not "
                           "exist."}));
}

} // namespace
