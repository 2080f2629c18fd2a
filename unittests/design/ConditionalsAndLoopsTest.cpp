//===- ConditionalsAndLoopsTest.cpp - If, while and repeat builders -------===//

#include "NexilTest.h"
#include "nexil/Design.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Builds the conditional and loop operations of the dialect through their builders and checks the
// regions, group names and counts that result, then the canonicalization patterns that they
// register. The tests insert into the module that the base fixture creates afresh, with conditions
// taken from an opaque `test.value` operation or from a component port. Pattern names are read by
// filling a pattern set without applying it. The last test does run the patterns of `IfOp`,
// `WhileOp` and `RepeatOp` on a whole module and compares the operations left over.
class ConditionalsTest : public NexilTest {
protected:
  // `makeCondition` creates an operation of a dialect that is not loaded, which MLIR accepts only
  // with this setting.
  ConditionalsTest() { context.allowUnregisteredDialects(); }

  // Gives an i1 value with nothing known about its producer. The greedy rewriter cannot prove such
  // an operation dead, so it stays even after its last user is erased.
  Value makeCondition() {
    OperationState state(loc, "test.value");
    state.addTypes(builder.getI1Type());
    return builder.create(state)->getResult(0);
  }

  FlatSymbolRefAttr symbol(StringRef name) {
    return FlatSymbolRefAttr::get(&context, name);
  }

  /// The debug names of the canonicalization patterns of `OpT`, in order.
  template <typename OpT> SmallVector<std::string> patternNames() {
    RewritePatternSet patterns(&context);
    OpT::getCanonicalizationPatterns(patterns, &context);
    SmallVector<std::string> names;
    for (const auto &pattern : patterns.getNativePatterns()) {
      // These checks have to be EXPECT: the ASSERT forms return without a value, which does not
      // compile in a function that returns a vector.
      EXPECT_EQ(pattern->getBenefit(), PatternBenefit(1));
      EXPECT_EQ(pattern->getRootKind(),
                OperationName(OpT::getOperationName(), &context));
      // Copied into a string because the pattern that holds the name is destroyed with the local
      // set on return.
      names.push_back(pattern->getDebugName().str());
    }
    return names;
  }
};

TEST_F(ConditionalsTest, IfBuilderMakesThenBlockAndElseOnRequest) {
  Value cond = makeCondition();
  // A null symbol stands for "no group", so the group name reads back as an empty optional.
  IfOp plain = IfOp::create(builder, loc, cond, FlatSymbolRefAttr(),
                            /*elseBlock=*/false);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain.getCond(), cond);
  EXPECT_FALSE(plain.getGroupName());
  // With no group set, the properties convert to a null attribute, not to an empty dictionary.
  EXPECT_FALSE(plain->getPropertiesAsAttribute());
  auto conditional = cast<IfInterface>(plain.getOperation());
  ASSERT_TRUE(conditional.thenBodyExists());
  EXPECT_TRUE(conditional.getThenBody()->empty());
  EXPECT_FALSE(conditional.elseBodyExists());

  IfOp withElse = IfOp::create(builder, loc, cond, symbol("cond"),
                               /*elseBlock=*/true);
  EXPECT_EQ(withElse.getGroupName(), StringRef("cond"));
  EXPECT_EQ(withElse.getGroupNameAttr(), symbol("cond"));
  // The group lands in the property, not among the discardable attributes.
  EXPECT_TRUE(withElse->getDiscardableAttrDictionary().empty());
  EXPECT_TRUE(cast<IfInterface>(withElse.getOperation()).elseBodyExists());
  EXPECT_TRUE(withElse.getElseRegion().front().empty());

  withElse.setGroupName(StringRef("other"));
  EXPECT_EQ(withElse.getGroupNameAttr(), symbol("other"));
  // Passing `nullopt` removes the attribute, so the getter returns null again.
  withElse.setGroupName(std::nullopt);
  EXPECT_FALSE(withElse.getGroupNameAttr());
}

TEST_F(ConditionalsTest, StaticIfAndWhileBuilders) {
  Value cond = makeCondition();
  // Unlike the `IfOp` builder, this one is called without a group symbol.
  StaticIfOp staticIf =
      StaticIfOp::create(builder, loc, cond, /*elseBlock=*/true);
  ASSERT_TRUE(staticIf);
  EXPECT_EQ(staticIf->getNumRegions(), 2u);
  EXPECT_TRUE(cast<IfInterface>(staticIf.getOperation()).elseBodyExists());
  StaticIfOp noElse =
      StaticIfOp::create(builder, loc, cond, /*elseBlock=*/false);
  EXPECT_TRUE(noElse.getElseRegion().empty());

  WhileOp loop = WhileOp::create(builder, loc, cond, symbol("cond"));
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop.getGroupName(), StringRef("cond"));
  ASSERT_FALSE(loop.getBody().empty());
  EXPECT_TRUE(loop.getBody().front().empty());
  WhileOp noGroup = WhileOp::create(builder, loc, cond, FlatSymbolRefAttr());
  EXPECT_FALSE(noGroup.getGroupName());
}

TEST_F(ConditionalsTest, RepeatCountIsUnsigned32Bits) {
  // 4294967295 is 2^32 - 1, the largest 32-bit count. Its bits read as a signed i32 give -1, so
  // the getter has to widen or convert them as unsigned.
  RepeatOp repeat = RepeatOp::create(builder, loc, 4294967295u);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat.getCount(), 4294967295u);
  EXPECT_EQ(repeat.getCountAttr().getType(), builder.getI32Type());
  ASSERT_FALSE(repeat.getBody().empty());
  EXPECT_TRUE(repeat.getBody().front().empty());
  repeat.setCount(7);
  EXPECT_EQ(repeat.getCount(), 7u);
  EXPECT_EQ(repeat.getCountAttr().getType(), builder.getI32Type());

  StaticRepeatOp staticRepeat = StaticRepeatOp::create(builder, loc, 0);
  EXPECT_EQ(staticRepeat.getCount(), 0u);
  EXPECT_EQ(StaticRepeatOpAdaptor(staticRepeat).getCount(), 0u);
}

TEST_F(ConditionalsTest, CanonicalizationPatterns) {
  // The size is checked first because `front()` on an empty vector is invalid. Only the first name
  // is pinned here; the others are just counted.
  SmallVector<std::string> ifPatterns = patternNames<IfOp>();
  ASSERT_EQ(ifPatterns.size(), 3u);
  EXPECT_EQ(ifPatterns.front(), "EmptyIfBody");
  SmallVector<std::string> staticIfPatterns = patternNames<StaticIfOp>();
  ASSERT_EQ(staticIfPatterns.size(), 3u);
  EXPECT_EQ(staticIfPatterns.front(), "EmptyStaticIfBody");
  SmallVector<std::string> whilePatterns = patternNames<WhileOp>();
  ASSERT_EQ(whilePatterns.size(), 1u);
  EXPECT_EQ(whilePatterns.front(), "EmptyWhileBody");
  EXPECT_EQ(patternNames<RepeatOp>().size(), 2u);
  EXPECT_EQ(patternNames<StaticRepeatOp>().size(), 2u);
}

TEST_F(ConditionalsTest, CleanUpWithoutComponentOrWires) {
  // Outside any component, the emptied operations go and nothing else.
  Value cond = makeCondition();
  IfOp::create(builder, loc, cond, symbol("cond"), /*elseBlock=*/false);
  WhileOp::create(builder, loc, cond, symbol("cond"));
  // A count of 0 lets the repeat go although its body is not empty, and the enable of `A` goes
  // with it.
  RepeatOp outside = RepeatOp::create(builder, loc, 0);
  OpBuilder inOutside = OpBuilder::atBlockEnd(&outside.getBody().front());
  EnableOp::create(inOutside, loc, symbol("A"), ArrayAttr());

  // In a component whose wires are gone, likewise.
  auto component =
      ComponentOp::create(builder, loc, builder.getStringAttr("C"),
                          {{builder.getStringAttr("c"), builder.getI1Type(),
                            Input, builder.getDictionaryAttr({})}});
  // The patterns now meet a component in which no wires operation can be found, and the symbols
  // `cond`, `A` and `B` name no group.
  component.getWiresOp()->erase();
  OpBuilder inControl =
      OpBuilder::atBlockEnd(&component.getControlOp().getBody().front());
  auto seq = SeqOp::create(inControl, loc);
  OpBuilder inSeq = OpBuilder::atBlockEnd(&seq.getBody().front());
  Value port = component.getBodyBlock()->getArgument(0);
  IfOp::create(inSeq, loc, port, symbol("cond"), /*elseBlock=*/false);
  WhileOp::create(inSeq, loc, port, symbol("cond"));
  RepeatOp inside = RepeatOp::create(inSeq, loc, 0);
  OpBuilder inInside = OpBuilder::atBlockEnd(&inside.getBody().front());
  EnableOp::create(inInside, loc, symbol("A"), ArrayAttr());
  // This enable keeps the sequence from becoming empty and is the only one expected to survive.
  EnableOp::create(inSeq, loc, symbol("B"), ArrayAttr());

  // One set collects the patterns of three operations; those of `SeqOp` are not added.
  RewritePatternSet patterns(&context);
  IfOp::getCanonicalizationPatterns(patterns, &context);
  WhileOp::getCanonicalizationPatterns(patterns, &context);
  RepeatOp::getCanonicalizationPatterns(patterns, &context);
  ASSERT_TRUE(succeeded(applyPatternsGreedily(*module, std::move(patterns))));

  SmallVector<StringRef> names;
  // The walk is post-order, so nested operations come before their parents: `test.value` first,
  // then the enable of `B`, its sequence, the control, the component and last the module.
  module->walk(
      [&](Operation *op) { names.push_back(op->getName().getStringRef()); });
  EXPECT_EQ(names, SmallVector<StringRef>(
                       {"test.value", "nexil.enable", "nexil.seq",
                        "nexil.control", "nexil.component", "builtin.module"}));
}

} // namespace
