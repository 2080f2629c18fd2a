//===- ConditionalsAndLoops.cpp - Conditionals, loops and repetitions -----===//
//
// The conditionals "nexil.if" and "nexil.static_if", the loop "nexil.while"
// and the repetitions "nexil.repeat" and "nexil.static_repeat": builders, the
// condition-group and static-body checks, and their canonicalization.
//
//===----------------------------------------------------------------------===//

#include "DesignQueries.h"

#include "orvex/fsm/FSM.h"

#include "mlir/IR/AsmState.h"
#include "mlir/IR/Builders.h"
#include "llvm/ADT/MapVector.h"

using namespace mlir;
using namespace orvex::nexil;

//===----------------------------------------------------------------------===//
// Builders
//===----------------------------------------------------------------------===//

/// Adds a region; with `withBlock`, one empty block in it.
static void addBodyRegion(OperationState &state, bool withBlock = true) {
  Region *region = state.addRegion();
  if (withBlock)
    region->push_back(new Block());
}

void IfOp::build(OpBuilder &, OperationState &state, Value cond,
                 FlatSymbolRefAttr groupName, bool elseBlock) {
  state.addOperands(cond);
  if (groupName)
    state.addAttribute(getGroupNameAttrName(state.name), groupName);
  addBodyRegion(state);
  addBodyRegion(state, elseBlock);
}

void StaticIfOp::build(OpBuilder &, OperationState &state, Value cond,
                       bool elseBlock) {
  state.addOperands(cond);
  addBodyRegion(state);
  addBodyRegion(state, elseBlock);
}

void WhileOp::build(OpBuilder &, OperationState &state, Value cond,
                    FlatSymbolRefAttr groupName) {
  state.addOperands(cond);
  if (groupName)
    state.addAttribute(getGroupNameAttrName(state.name), groupName);
  addBodyRegion(state);
}

void RepeatOp::build(OpBuilder &builder, OperationState &state,
                     uint32_t count) {
  state.addAttribute(getCountAttrName(state.name),
                     builder.getI32IntegerAttr(count));
  addBodyRegion(state);
}

void StaticRepeatOp::build(OpBuilder &builder, OperationState &state,
                           uint32_t count) {
  state.addAttribute(getCountAttrName(state.name),
                     builder.getI32IntegerAttr(count));
  addBodyRegion(state);
}

//===----------------------------------------------------------------------===//
// Verification
//===----------------------------------------------------------------------===//

/// The first block of `region`, or null.
static Block *getFirstBlock(Region &region) {
  return region.empty() ? nullptr : &region.front();
}

/// `value` printed as an operand under the name it has within the component
/// that `op` stands in (%lt.out for a cell port, %cond for a port).
static std::string printAsOperandInComponent(Operation *op, Value value) {
  std::string text;
  llvm::raw_string_ostream os(text);
  OpPrintingFlags flags;
  flags.assumeVerified();
  if (ComponentOp component = design::getEnclosingComponent(op)) {
    AsmState state(component, flags);
    value.printAsOperand(os, state);
  } else {
    value.printAsOperand(os, flags);
  }
  return text;
}

/// The condition-group check of a conditional or loop: the group named by
/// `groupName`, when set, is a combinational or static group of the wires of
/// the enclosing component that drives `cond`. `driverHead` begins the
/// message for a group that does not drive it.
static LogicalResult verifyConditionGroup(Operation *op, Value cond,
                                          FlatSymbolRefAttr groupName,
                                          StringRef driverHead,
                                          SymbolTableCollection &tables) {
  if (!groupName)
    return success();
  StringAttr name = groupName.getAttr();
  auto group =
      dyn_cast_or_null<GroupInterface>(design::lookupGroup(op, name, &tables));
  if (!group)
    return op->emitOpError()
           << "with group '" << name.getValue() << "', which does not exist.";
  if (isa<GroupOp>(group))
    return op->emitOpError() << "with group '" << name.getValue()
                             << "', which is not a combinational group.";
  if (group.drivesPort(cond))
    return success();
  return emitError(op->getLoc())
         << driverHead << printAsOperandInComponent(op, cond)
         << "' expected to be driven from group: '" << name.getValue()
         << "' but no driver was found.";
}

/// Fails with `message`, on the statement itself, at the first statement of
/// `block` that is not statically timed control.
static LogicalResult verifyStaticStatements(Block *block, StringRef message,
                                            SymbolTableCollection &tables) {
  if (!block)
    return success();
  for (Operation &statement : *block)
    if (!design::isStaticControl(&statement, &tables))
      return statement.emitOpError(message);
  return success();
}

LogicalResult IfOp::verifySymbolUses(SymbolTableCollection &tables) {
  return verifyConditionGroup(*this, getCond(), getGroupNameAttr(),
                              "with conditional op: '", tables);
}

LogicalResult WhileOp::verifySymbolUses(SymbolTableCollection &tables) {
  return verifyConditionGroup(*this, getCond(), getGroupNameAttr(),
                              "conditional op: '", tables);
}

LogicalResult StaticIfOp::verifySymbolUses(SymbolTableCollection &tables) {
  // The else branch is examined first.
  auto conditional = cast<IfInterface>(getOperation());
  if (failed(verifyStaticStatements(
          conditional.getElseBody(),
          "static if's else branch has non static control within it", tables)))
    return failure();
  return verifyStaticStatements(
      conditional.getThenBody(),
      "static if's then branch has non static control within it", tables);
}

LogicalResult StaticRepeatOp::verifySymbolUses(SymbolTableCollection &tables) {
  return verifyStaticStatements(
      getFirstBlock(getBody()),
      "static repeat has non static control within it", tables);
}

//===----------------------------------------------------------------------===//
// Clean-up of emptied control
//===----------------------------------------------------------------------===//

/// Erases `group` when it is a group and nothing in `control` names it any
/// more. Uses are counted at any depth of the control body: the nested
/// control operations are symbol tables, which a symbol-use query would not
/// enter.
static void eraseGroupIfUnnamed(Operation *group, ControlOp control,
                                PatternRewriter &rewriter) {
  auto groupOp = dyn_cast_or_null<GroupInterface>(group);
  StringAttr name = groupOp ? groupOp.symName() : StringAttr();
  if (!name || !control || design::isSymbolReferencedIn(control, name))
    return;
  rewriter.eraseOp(group);
}

/// Erases the operation that defines `value` when none of its results is used
/// any more and, for a cell, no invocation or reference in `control` names
/// it. A component port defines nothing to erase.
static void eraseUnusedDefinition(Value value, ControlOp control,
                                  PatternRewriter &rewriter) {
  Operation *def = value.getDefiningOp();
  if (!def || !def->use_empty())
    return;
  auto name = def->getAttrOfType<StringAttr>(SymbolTable::getSymbolAttrName());
  if (name && control && design::isSymbolReferencedIn(control, name))
    return;
  rewriter.eraseOp(def);
}

/// Erases `op`, an emptied conditional or loop, with what only it used: `op`
/// first, so its own reference no longer counts; then its condition group;
/// last the operation that defines its condition, whose ports the group may
/// have been the last to use. Outside a component only `op` goes.
static void eraseWithCondition(Operation *op, Value cond,
                               FlatSymbolRefAttr groupName,
                               PatternRewriter &rewriter) {
  ComponentOp component = design::getEnclosingComponent(op);
  Operation *group =
      groupName ? design::lookupGroup(op, groupName.getAttr()) : nullptr;
  rewriter.eraseOp(op);
  if (!component)
    return;
  ControlOp control = component.getControlOp();
  eraseGroupIfUnnamed(group, control, rewriter);
  eraseUnusedDefinition(cond, control, rewriter);
}

/// Whether both branches of `op` are empty (an absent else branch is).
static bool hasEmptyBranches(IfInterface op) {
  Block *thenBody = op.getThenBody();
  Block *elseBody = op.getElseBody();
  return (!thenBody || thenBody->empty()) && (!elseBody || elseBody->empty());
}

//===----------------------------------------------------------------------===//
// Conditionals: patterns
//===----------------------------------------------------------------------===//

/// Erases a conditional whose branches are empty, with its condition group
/// and the cell of its condition when nothing else uses them.
struct EmptyIfBody : public OpRewritePattern<IfOp> {
  using OpRewritePattern::OpRewritePattern;

  LogicalResult matchAndRewrite(IfOp op,
                                PatternRewriter &rewriter) const override {
    if (!hasEmptyBranches(op))
      return failure();
    eraseWithCondition(op, op.getCond(), op.getGroupNameAttr(), rewriter);
    return success();
  }
};

/// Erases a static conditional whose branches are empty, with the cell of its
/// condition when nothing else uses it.
struct EmptyStaticIfBody : public OpRewritePattern<StaticIfOp> {
  using OpRewritePattern::OpRewritePattern;

  LogicalResult matchAndRewrite(StaticIfOp op,
                                PatternRewriter &rewriter) const override {
    if (!hasEmptyBranches(op))
      return failure();
    eraseWithCondition(op, op.getCond(), FlatSymbolRefAttr(), rewriter);
    return success();
  }
};

/// The first operations of both branches of `op` when both are of kind
/// `CompositionT`.
template <typename CompositionT>
static std::optional<std::pair<CompositionT, CompositionT>>
getBranchHeads(IfInterface op) {
  Block *thenBody = op.getThenBody();
  Block *elseBody = op.getElseBody();
  if (!thenBody || !elseBody || thenBody->empty() || elseBody->empty())
    return std::nullopt;
  auto thenHead = dyn_cast<CompositionT>(thenBody->front());
  auto elseHead = dyn_cast<CompositionT>(elseBody->front());
  if (!thenHead || !elseHead)
    return std::nullopt;
  return std::make_pair(thenHead, elseHead);
}

/// The enables directly in the body of `par`, by group name; the first enable
/// of a name stands for it.
template <typename ParT>
static llvm::MapVector<StringAttr, EnableOp>
getAllEnableOpsInImmediateBody(ParT par) {
  llvm::MapVector<StringAttr, EnableOp> enables;
  if (Block *body = getFirstBlock(par->getRegion(0)))
    for (auto enable : body->getOps<EnableOp>())
      enables.insert({enable.getGroupNameAttr().getAttr(), enable});
  return enables;
}

/// The enable that ends `seq`, looking into a sequence that ends it.
template <typename SeqT>
static std::optional<EnableOp> getLastEnableOp(SeqT seq) {
  Operation *current = seq;
  while (true) {
    Block *body = getFirstBlock(current->getRegion(0));
    if (!body || body->empty())
      return std::nullopt;
    Operation &last = body->back();
    if (auto enable = dyn_cast<EnableOp>(last))
      return enable;
    if (!isa<SeqOp, StaticSeqOp>(last))
      return std::nullopt;
    current = &last;
  }
}

/// Creates a `CompositionT` in place of `op` and moves `op` into it; the
/// insertion point is left at the end of its body.
template <typename CompositionT>
static CompositionT wrapIn(Operation *op, PatternRewriter &rewriter) {
  rewriter.setInsertionPoint(op);
  auto wrapper = CompositionT::create(rewriter, op->getLoc());
  Block *body = &wrapper->getRegion(0).front();
  rewriter.moveOpBefore(op, body, body->end());
  rewriter.setInsertionPointToEnd(body);
  return wrapper;
}

/// Hoists the groups that the parallel blocks heading both branches enable
/// out of the conditional, into a parallel block beside it.
template <typename IfT, typename ParT>
static LogicalResult commonTailPatternWithPar(IfT op,
                                              PatternRewriter &rewriter) {
  auto heads = getBranchHeads<ParT>(op);
  if (!heads)
    return failure();
  llvm::MapVector<StringAttr, EnableOp> thenEnables =
      getAllEnableOpsInImmediateBody(heads->first);
  llvm::MapVector<StringAttr, EnableOp> elseEnables =
      getAllEnableOpsInImmediateBody(heads->second);

  SmallVector<StringAttr> common;
  for (auto [name, thenEnable] : thenEnables) {
    auto elseEnable = elseEnables.find(name);
    if (elseEnable == elseEnables.end())
      continue;
    common.push_back(name);
    rewriter.eraseOp(thenEnable);
    rewriter.eraseOp(elseEnable->second);
  }
  if (common.empty())
    return failure();

  ParT par = wrapIn<ParT>(op, rewriter);
  for (StringAttr name : common)
    EnableOp::create(rewriter, par.getLoc(), FlatSymbolRefAttr::get(name),
                     ArrayAttr());
  return success();
}

/// Moves the enable that ends the sequences heading both branches, when it
/// enables the same group in both, after the conditional.
template <typename IfT, typename SeqT>
static LogicalResult commonTailPatternWithSeq(IfT op,
                                              PatternRewriter &rewriter) {
  auto heads = getBranchHeads<SeqT>(op);
  if (!heads)
    return failure();
  std::optional<EnableOp> thenLast = getLastEnableOp(heads->first);
  std::optional<EnableOp> elseLast = getLastEnableOp(heads->second);
  if (!thenLast || !elseLast ||
      thenLast->getGroupName() != elseLast->getGroupName())
    return failure();

  SeqT seq = wrapIn<SeqT>(op, rewriter);
  EnableOp::create(
      rewriter, seq.getLoc(),
      FlatSymbolRefAttr::get(thenLast->getGroupNameAttr().getAttr()),
      ArrayAttr());
  rewriter.eraseOp(*thenLast);
  rewriter.eraseOp(*elseLast);
  return success();
}

/// Drops an else block that holds nothing: the patterns that empty a
/// branch's last statement can leave one behind, which the conditional's
/// verifier rejects. The branch is then absent, which means the same.
template <typename IfT>
static LogicalResult removeEmptyElse(IfT op, PatternRewriter &rewriter) {
  Block *elseBody = cast<IfInterface>(op.getOperation()).getElseBody();
  if (!elseBody || !elseBody->empty())
    return failure();
  rewriter.eraseBlock(elseBody);
  return success();
}

void IfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                       MLIRContext *context) {
  patterns.add<EmptyIfBody>(context);
  patterns.add(commonTailPatternWithPar<IfOp, ParOp>);
  patterns.add(commonTailPatternWithSeq<IfOp, SeqOp>);
  patterns.add(removeEmptyElse<IfOp>);
}

void StaticIfOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                             MLIRContext *context) {
  patterns.add<EmptyStaticIfBody>(context);
  patterns.add(commonTailPatternWithPar<StaticIfOp, StaticParOp>);
  patterns.add(commonTailPatternWithSeq<StaticIfOp, StaticSeqOp>);
  patterns.add(removeEmptyElse<StaticIfOp>);
}

//===----------------------------------------------------------------------===//
// Loops and repetitions: patterns
//===----------------------------------------------------------------------===//

LogicalResult WhileOp::canonicalize(WhileOp op, PatternRewriter &rewriter) {
  Block *body = getFirstBlock(op.getBody());
  if (!body || !body->empty())
    return failure();
  eraseWithCondition(op, op.getCond(), op.getGroupNameAttr(), rewriter);
  return success();
}

/// Whether `component` still does something once `op` is gone: a continuous
/// assignment, or an enable, invocation or machine in its control program
/// outside `op`. The component's verifier asks the same.
static bool doesSomethingWithout(ComponentOp component, Operation *op) {
  WiresOp wires = component.getWiresOp();
  if (wires && !wires->getRegion(0).empty() &&
      !wires->getRegion(0).front().getOps<AssignOp>().empty())
    return true;
  ControlOp control = component.getControlOp();
  if (!control)
    return false;
  return control
      ->walk<WalkOrder::PreOrder>([&](Operation *nested) {
        if (nested == op)
          return WalkResult::skip();
        return isa<EnableOp, InvokeOp, orvex::fsm::MachineOp>(nested)
                   ? WalkResult::interrupt()
                   : WalkResult::advance();
      })
      .wasInterrupted();
}

/// Erases a repetition that runs zero times, with the groups that only its
/// body named. It does not fire when the body's enables are all that the
/// component does, as the component would then fail its verifier.
template <typename RepeatT>
static LogicalResult zeroRepeat(RepeatT op, PatternRewriter &rewriter) {
  if (op.getCount() != 0)
    return failure();
  ComponentOp component = design::getEnclosingComponent(op);
  if (component && !doesSomethingWithout(component, op))
    return failure();

  llvm::DenseSet<StringAttr> bodyNames;
  design::collectSymbolsReferencedBy(op, bodyNames);
  rewriter.eraseOp(op);
  WiresOp wires = component ? component.getWiresOp() : WiresOp();
  if (!wires || bodyNames.empty() || wires->getRegion(0).empty())
    return success();
  ControlOp control = component.getControlOp();
  for (Operation &group :
       llvm::make_early_inc_range(wires->getRegion(0).front())) {
    auto groupOp = dyn_cast<GroupInterface>(group);
    if (groupOp && bodyNames.contains(groupOp.symName()))
      eraseGroupIfUnnamed(&group, control, rewriter);
  }
  return success();
}

void RepeatOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                           MLIRContext *) {
  patterns.add(design::emptyControl<RepeatOp>);
  patterns.add(zeroRepeat<RepeatOp>);
}

void StaticRepeatOp::getCanonicalizationPatterns(RewritePatternSet &patterns,
                                                 MLIRContext *) {
  patterns.add(design::emptyControl<StaticRepeatOp>);
  patterns.add(zeroRepeat<StaticRepeatOp>);
}
