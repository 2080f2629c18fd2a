//===- WiresAndGroupsTest.cpp - Wires, groups, assignments, holes, cycles -===//
//
// What text cannot reach: the builders and their creation functions, the
// GroupInterface queries on built IR, and the MLIR behaviour that the wires
// check works around.
//
//===----------------------------------------------------------------------===//

#include "NexilTest.h"
#include "nexil/Design.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Starts each test from one component made in the constructor, to which the test adds cells,
// groups and enables before it verifies, prints or queries. Cells are inserted through `cells`,
// groups and continuous assignments through `wires`, and the contents of a group through the
// builder that `into` returns. A plain group that nothing enables is an error, so tests call
// `enable` before verifying the module. Failing cases compare the complete message list, which
// means that each must break just the rule it is about.
class WiresTest : public NexilTest {
protected:
  WiresTest() {
    Type i1 = builder.getI1Type(), i8 = builder.getI8Type();
    auto marker = [&](StringRef name) {
      return builder.getDictionaryAttr(
          builder.getNamedAttr(name, builder.getUnitAttr()));
    };
    // Ports without a marker get an empty dictionary, not a null one.
    auto none = builder.getDictionaryAttr({});
    component = ComponentOp::create(
        builder, loc, builder.getStringAttr("C"),
        {{builder.getStringAttr("a"), i8, Input, none},
         {builder.getStringAttr("go"), i1, Input, marker("go")},
         {builder.getStringAttr("clk"), i1, Input, marker("clk")},
         {builder.getStringAttr("reset"), i1, Input, marker("reset")},
         {builder.getStringAttr("out"), i8, Output, none},
         {builder.getStringAttr("done"), i1, Output, marker("done")}});
    // Output ports are block arguments too, so assignments can name them as destinations. The
    // indices follow the list above: a 0, go 1, clk 2, reset 3, out 4 and done 5; a port inserted
    // there shifts the later ones.
    Block *body = component.getBodyBlock();
    a = body->getArgument(0);
    go = body->getArgument(1);
    clk = body->getArgument(2);
    out = body->getArgument(4);
    done = body->getArgument(5);
    // Inserts ahead of the wires and control that the component builder made, so that cell results
    // are defined before the groups use them. Cells still appear in the order of their creation.
    cells = OpBuilder::atBlockBegin(body);
    wires = OpBuilder::atBlockEnd(&component.getWiresOp().getBody().front());
  }

  /// Adds an enable of `name` to a sequence in the control.
  void enable(StringRef name) {
    Block *control = &component.getControlOp().getBody().front();
    // The first call creates the sequence and later calls append to it, so enabling P and then S
    // gives one sequence with both enables in that order.
    if (control->empty()) {
      OpBuilder atControl = OpBuilder::atBlockEnd(control);
      SeqOp::create(atControl, loc);
    }
    // Assumes that the sequence is the first operation of the control, which holds as long as
    // tests fill the control only through this method.
    OpBuilder atSeq =
        OpBuilder::atBlockEnd(&cast<SeqOp>(control->front()).getBody().front());
    EnableOp::create(atSeq, loc, name, /*compiledGroups=*/ArrayAttr());
  }

  // Appends after whatever the group holds at the time. It needs the block that the group builders
  // add, since front() is undefined without one.
  static OpBuilder into(Operation *group) {
    return OpBuilder::atBlockEnd(&group->getRegion(0).front());
  }

  ComponentOp component;
  Value a, go, clk, out, done;
  // OpBuilder has no default constructor, so both start with just the context. The constructor
  // body gives them their positions once the component exists.
  OpBuilder cells{&context}, wires{&context};
};

TEST_F(WiresTest, WiresBuilderMakesOneEmptyBlock) {
  // The new operation lands inside the component's existing wires. The module is not verified
  // here, as only the shape of the result matters.
  auto made = WiresOp::create(wires, loc);
  ASSERT_EQ(made->getNumRegions(), 1u);
  ASSERT_EQ(made.getBody().getBlocks().size(), 1u);
  EXPECT_TRUE(made.getBody().front().empty());
  EXPECT_EQ(made.getBody().front().getNumArguments(), 0u);
  ImplicitLocOpBuilder implicit(loc, wires);
  EXPECT_TRUE(WiresOp::create(implicit));
}

TEST_F(WiresTest, GroupBuildersSetTheNameAndAnEmptyBody) {
  auto byText = GroupOp::create(wires, loc, "A");
  auto byAttr = GroupOp::create(wires, loc, builder.getStringAttr("B"));
  auto comb = CombGroupOp::create(wires, loc, "C");
  auto combAttr = CombGroupOp::create(wires, loc, builder.getStringAttr("D"));
  ImplicitLocOpBuilder implicit(loc, wires);
  auto implicitGroup = GroupOp::create(implicit, "E");
  for (Operation *group :
       {byText.getOperation(), byAttr.getOperation(), comb.getOperation(),
        combAttr.getOperation(), implicitGroup.getOperation()}) {
    // Asserted so that front() in the next check has a block to return.
    ASSERT_EQ(group->getRegion(0).getBlocks().size(), 1u);
    EXPECT_TRUE(group->getRegion(0).front().empty());
  }
  EXPECT_EQ(byText.getSymName(), "A");
  EXPECT_EQ(byAttr.getSymName(), "B");
  EXPECT_EQ(comb.getSymName(), "C");
  EXPECT_EQ(combAttr.getSymName(), "D");
  EXPECT_EQ(implicitGroup.getSymName(), "E");
  // The interface and the class answer differently: symName gives the attribute where getSymName
  // gives text, and the interface's getBody gives the block where the class's getBody gives the
  // region around it.
  EXPECT_EQ(cast<GroupInterface>(byText.getOperation()).symName(),
            builder.getStringAttr("A"));
  EXPECT_EQ(cast<GroupInterface>(byText.getOperation()).getBody(),
            &byText.getBody().front());
  byText.setSymName("Z");
  EXPECT_EQ(byText.getSymNameAttr(), builder.getStringAttr("Z"));
}

TEST_F(WiresTest, StaticGroupBuildersKeepTheWholeLatency) {
  // This value needs 41 bits. Cut down to 32 bits it would read back as 0.
  uint64_t big = uint64_t(1) << 40;
  auto byText = StaticGroupOp::create(wires, loc, "S", big);
  auto byAttr =
      StaticGroupOp::create(wires, loc, builder.getStringAttr("T"), 3);
  EXPECT_EQ(byText.getSymName(), "S");
  EXPECT_EQ(byText.getLatency(), big);
  EXPECT_EQ(byText.getLatencyAttr().getType(), builder.getI64Type());
  EXPECT_EQ(byAttr.getSymName(), "T");
  EXPECT_EQ(byAttr.getLatency(), 3u);
  byAttr.setLatency(7);
  EXPECT_EQ(byAttr.getLatency(), 7u);
  EXPECT_TRUE(byText.getBody().front().empty());
}

TEST_F(WiresTest, APlainGroupNeedsItsDoneHole) {
  auto group = GroupOp::create(wires, loc, "A");
  // Enabled before the first verification, so that the empty block is the only thing left to
  // report.
  enable("A");
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verify(*module))); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.group' op expects a non-empty block");

  OpBuilder body = into(group);
  GroupDoneOp::create(body, loc, go);
  EXPECT_TRUE(succeeded(verify(*module)));
  // The done hole is the last operation of the block, while a go hole is optional and reads as
  // null when there is none.
  EXPECT_EQ(group.getDoneOp(), &group.getBody().front().back());
  EXPECT_FALSE(group.getGoOp());
}

TEST_F(WiresTest, HoleBuilders) {
  auto group = GroupOp::create(wires, loc, "A");
  OpBuilder body = into(group);
  auto first = GroupGoOp::create(body, loc, go);
  auto guarded =
      GroupGoOp::create(body, loc, builder.getI1Type(), go, /*guard=*/clk);
  auto unguarded =
      GroupGoOp::create(body, loc, builder.getI1Type(), go, /*guard=*/Value());
  // One operand means the source alone, with no slot kept for a guard.
  EXPECT_EQ(first->getNumOperands(), 1u);
  EXPECT_EQ(first.getType(), builder.getI1Type());
  EXPECT_FALSE(first.getGuard());
  EXPECT_EQ(guarded.getSrc(), go);
  EXPECT_EQ(guarded.getGuard(), clk);
  // A null guard is dropped, not stored as an operand, so this form ends up like the one without a
  // guard argument.
  EXPECT_EQ(unguarded->getNumOperands(), 1u);
  // The group now holds three go holes, and the query answers with the first.
  EXPECT_EQ(group.getGoOp(), first);

  auto plainDone = GroupDoneOp::create(body, loc, go);
  EXPECT_EQ(plainDone->getNumOperands(), 1u);
  // Made only to count its operands. Erasing it leaves the guarded hole below as the group's
  // single done.
  plainDone->erase();
  // This local `done` hides the fixture's port of the same name for the rest of the test.
  auto done = GroupDoneOp::create(body, loc, first, /*guard=*/clk);
  EXPECT_EQ(done.getSrc(), first.getResult());
  EXPECT_EQ(done.getGuard(), clk);
  EXPECT_EQ(group.getDoneOp(), done);

  enable("A");
  EXPECT_TRUE(succeeded(verify(*module)));

  // The go hole is named after its group.
  std::string text;
  llvm::raw_string_ostream os(text);
  group->print(os);
  EXPECT_NE(text.find("%A.go = nexil.group_go %go : i1"), std::string::npos)
      << text;
  // The guard is printed ahead of the source, the reverse of the order in which the builder takes
  // them.
  EXPECT_NE(text.find("nexil.group_done %clk ? %A.go : i1"), std::string::npos)
      << text;
}

TEST_F(WiresTest, AssignBuildersAndTheGuard) {
  auto plain = AssignOp::create(wires, loc, out, a);
  EXPECT_EQ(plain->getNumOperands(), 2u);
  EXPECT_EQ(plain.getDest(), out);
  EXPECT_EQ(plain.getSrc(), a);
  EXPECT_FALSE(plain.getGuard());

  auto guarded = AssignOp::create(wires, loc, done, go, /*guard=*/clk);
  EXPECT_EQ(guarded->getNumOperands(), 3u);
  EXPECT_EQ(guarded.getGuard(), clk);
  auto nullGuard = AssignOp::create(wires, loc, done, go, /*guard=*/Value());
  EXPECT_EQ(nullGuard->getNumOperands(), 2u);

  // The guard operand range adds, replaces and removes the guard.
  nullGuard.getGuardMutable().assign(go);
  EXPECT_EQ(nullGuard.getGuard(), go);
  // Assigning again replaces the guard; the range never holds more than one value here.
  nullGuard.getGuardMutable().assign(clk);
  EXPECT_EQ(nullGuard.getGuard(), clk);
  nullGuard.getGuardMutable().clear();
  EXPECT_FALSE(nullGuard.getGuard());
  // Leaves `done` with the guarded assignment as its one driver when the module is verified.
  nullGuard->erase();

  EXPECT_TRUE(succeeded(verify(*module)));

  std::string text;
  llvm::raw_string_ostream os(text);
  component->print(os);
  // An unguarded assignment prints without the question mark, which belongs to the guard.
  EXPECT_NE(text.find("nexil.assign %out = %a : i8"), std::string::npos)
      << text;
  EXPECT_NE(text.find("nexil.assign %done = %clk ? %go : i1"),
            std::string::npos)
      << text;
}

TEST_F(WiresTest, CycleBuilders) {
  auto group = StaticGroupOp::create(wires, loc, "S", 4);
  OpBuilder body = into(group);
  // In a group of latency 4 the cycles count from 0, so 3 is the last one.
  auto single = CycleOp::create(body, loc, 3);
  auto range = CycleOp::create(body, loc, 1, 3);
  EXPECT_EQ(single.getType(), builder.getI1Type());
  EXPECT_EQ(single.getStart(), 3u);
  // A missing end is absent both as value and as attribute; it is not filled in from the start.
  EXPECT_FALSE(single.getEnd());
  EXPECT_FALSE(single.getEndAttr());
  EXPECT_EQ(single.getStartAttr().getType(), builder.getI32Type());
  EXPECT_EQ(range.getStart(), 1u);
  EXPECT_EQ(range.getEnd(), std::optional<uint32_t>(3));
  EXPECT_EQ(range.getGroupLatency(), 4u);
  enable("S");
  EXPECT_TRUE(succeeded(verify(*module)));

  // A built reference verifies like a parsed one.
  range.setEnd(4);
  // End 4 is not less than the latency of 4, whereas the earlier end 3 was the largest that
  // passes.
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verify(*module))); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "'nexil.cycle' op end cycle must be less than the group latency");
  // Setting no value removes the attribute, which turns the range back into the single cycle 1.
  range.setEnd(std::nullopt);
  EXPECT_FALSE(range.getEndAttr());
  EXPECT_TRUE(succeeded(verify(*module)));

  // The latency is read whole.
  group.setLatency((uint64_t(1) << 32) + 1);
  // Read as 32 bits, this latency would be 1.
  EXPECT_EQ(single.getGroupLatency(), (uint64_t(1) << 32) + 1);
  // The start is above the signed 32-bit maximum of 2147483647 but below the latency of
  // 4294967297, so verification passes only if it is compared as an unsigned number.
  single.setStart(4000000000u);
  EXPECT_TRUE(succeeded(verify(*module)));

  // Outside a static group there is no latency.
  builder.clearInsertionPoint();
  // Without an insertion point the operation has no parent, so the test has to own it for it to be
  // destroyed.
  OwningOpRef<CycleOp> detached = CycleOp::create(builder, loc, 0);
  EXPECT_EQ(detached->getGroupLatency(), 0u);
}

TEST_F(WiresTest, DriveQueriesOnBuiltIR) {
  Type i8 = builder.getI8Type();
  // The results are left, right and out in that order, and the last is one bit wide.
  auto lt =
      LtLibOp::create(cells, loc, "lt", TypeRange{i8, i8, builder.getI1Type()});
  Value left = lt->getResult(0), right = lt->getResult(1),
        ltOut = lt->getResult(2);

  // The group drives the cell's left input and the component's out, with the cell's own output as
  // guard. The cell's right input is driven outside of it.
  auto drives = CombGroupOp::create(wires, loc, "Drives");
  OpBuilder body = into(drives);
  AssignOp::create(body, loc, left, a);
  AssignOp::create(body, loc, out, a, /*guard=*/ltOut);
  auto nothing = CombGroupOp::create(wires, loc, "Nothing");
  // A continuous assignment drives for no group.
  AssignOp::create(wires, loc, right, a);

  auto group = cast<GroupInterface>(drives.getOperation());
  auto empty = cast<GroupInterface>(nothing.getOperation());

  // A cell output counts as driven by a group that drives one of its inputs.
  EXPECT_TRUE(group.drivesPort(ltOut));
  // A group with no assignments drives no cell input, so the rule for cell outputs does not apply
  // to it.
  EXPECT_FALSE(empty.drivesPort(ltOut));
  EXPECT_TRUE(group.drivesPort(left));
  // An assignment to right does exist, but as it stands in the wires and not in the group, it does
  // not count.
  EXPECT_FALSE(group.drivesPort(right));
  // A component port only by a direct assignment.
  EXPECT_TRUE(group.drivesPort(out));
  // Nothing assigns `done`, and being a component port it has no cell whose inputs could count for
  // it.
  EXPECT_FALSE(group.drivesPort(done));

  // For an empty list "all" is true and "any" is false, so callers must handle the empty case if
  // they need another answer.
  EXPECT_TRUE(group.drivesAllPorts({}));
  EXPECT_FALSE(group.drivesAnyPort({}));
  EXPECT_FALSE(group.readsAnyPort({}));
  EXPECT_TRUE(group.drivesAllPorts({left, out}));
  EXPECT_FALSE(group.drivesAllPorts({left, right}));
  EXPECT_TRUE(group.drivesAnyPort({right, left}));
  // Here drivesPort(ltOut) is true, yet this query is false, because it looks only at ports that
  // are assigned directly.
  EXPECT_FALSE(group.drivesAnyPort({right, ltOut}));
  // No cell rule for the range queries.
  EXPECT_FALSE(group.drivesAllPorts({ltOut}));

  // The value a is the source of both assignments in the group.
  EXPECT_TRUE(group.readsAnyPort({a}));
  // A guard is no read.
  EXPECT_FALSE(group.readsAnyPort({ltOut}));
  EXPECT_FALSE(empty.readsAnyPort({a}));

  // The class methods answer the same.
  EXPECT_TRUE(drives.drivesPort(ltOut));
  EXPECT_TRUE(drives.readsAnyPort({a}));
  EXPECT_FALSE(nothing.drivesAnyPort({left}));
}

TEST_F(WiresTest, DriveQueriesOfEveryGroupKind) {
  auto reg = RegisterOp::create(cells, loc, "r", 8);
  Value in = reg->getResult(0), writeEn = reg->getResult(1),
        regOut = reg->getResult(4), regDone = reg->getResult(5);

  // This group drives only write_en and the static group below only in. Each is thus half of a
  // register write, which is enough for the queries but not for verification.
  auto plain = GroupOp::create(wires, loc, "P");
  OpBuilder body = into(plain);
  AssignOp::create(body, loc, writeEn, go);
  GroupDoneOp::create(body, loc, regDone);
  auto timed = StaticGroupOp::create(wires, loc, "S", 1);
  // The builder is reused, so from here on operations go into the static group.
  body = into(timed);
  AssignOp::create(body, loc, in, a);

  // A register's out is driven by a group that drives any of its inputs.
  EXPECT_TRUE(cast<GroupInterface>(plain.getOperation()).drivesPort(regOut));
  EXPECT_TRUE(cast<GroupInterface>(timed.getOperation()).drivesPort(regOut));
  EXPECT_TRUE(plain.drivesAnyPort({in, writeEn}));
  EXPECT_FALSE(plain.drivesAllPorts({in, writeEn}));
  EXPECT_TRUE(timed.drivesAllPorts({in}));
  EXPECT_TRUE(timed.readsAnyPort({a}));

  // Both groups write the register incompletely.
  enable("P");
  enable("S");
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verify(*module))); });
  // Both groups are incomplete, but verification ends at the first failure, so only the plain
  // group is reported.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.group' op with cell: nexil.register \"r\" "
                         "is performing a write and failed to drive all "
                         "necessary ports.");
}

// The design mixes a go hole used as guard, a cycle used as guard and both timed and untimed
// groups, so that the custom syntax of each passes through printer and parser.
TEST_F(WiresTest, BuiltWiresRoundTrip) {
  auto reg = RegisterOp::create(cells, loc, "r", 8);
  auto group = GroupOp::create(wires, loc, "A");
  OpBuilder body = into(group);
  auto goHole = GroupGoOp::create(body, loc, go);
  AssignOp::create(body, loc, reg->getResult(0), a, /*guard=*/goHole);
  AssignOp::create(body, loc, reg->getResult(1), go);
  GroupDoneOp::create(body, loc, reg->getResult(5));
  auto timed = StaticGroupOp::create(wires, loc, "S", 2);
  body = into(timed);
  // End 1 is the largest allowed in a group of latency 2.
  auto cycle = CycleOp::create(body, loc, 0, 1);
  AssignOp::create(body, loc, out, a, /*guard=*/cycle);
  enable("A");
  enable("S");
  ASSERT_TRUE(succeeded(verify(*module)));

  std::string text;
  llvm::raw_string_ostream os(text);
  module->print(os);
  // With the context alone as configuration the parser also verifies, so the printed text has to
  // be valid and not merely well formed.
  OwningOpRef<ModuleOp> parsed = parseSourceString<ModuleOp>(text, &context);
  ASSERT_TRUE(parsed) << text;
  std::string again;
  llvm::raw_string_ostream againOs(again);
  parsed->print(againOs);
  // Comparing the two prints catches a name, guard or attribute that is lost or altered on the
  // way.
  EXPECT_EQ(text, again);
  EXPECT_NE(text.find("nexil.static_group latency<2> @S {"), std::string::npos)
      << text;
  EXPECT_NE(text.find("nexil.cycle [0:1]"), std::string::npos) << text;
}

// The adaptors judge the properties of an operation not built yet.
TEST_F(WiresTest, AdaptorsCheckProperties) {
  // The structs are completed step by step, and each failing stage adds one message while the
  // passing ones add none. That gives the eight entries of the expected list, in the order of the
  // calls.
  std::vector<std::string> messages = diagnosticsOf([&] {
    GroupOp::Properties group;
    EXPECT_TRUE(failed(
        GroupOpAdaptor(ValueRange(), DictionaryAttr(), group, {}).verify(loc)));
    group.sym_name = builder.getStringAttr("A");
    EXPECT_TRUE(succeeded(
        GroupOpAdaptor(ValueRange(), DictionaryAttr(), group, {}).verify(loc)));
    CombGroupOp::Properties comb;
    EXPECT_TRUE(
        failed(CombGroupOpAdaptor(ValueRange(), DictionaryAttr(), comb, {})
                   .verify(loc)));

    StaticGroupOp::Properties timed;
    EXPECT_TRUE(
        failed(StaticGroupOpAdaptor(ValueRange(), DictionaryAttr(), timed, {})
                   .verify(loc)));
    // With the latency present the check moves on to the missing name, so the latency is examined
    // for presence first.
    timed.latency = builder.getI64IntegerAttr(2);
    EXPECT_TRUE(
        failed(StaticGroupOpAdaptor(ValueRange(), DictionaryAttr(), timed, {})
                   .verify(loc)));
    timed.sym_name = builder.getStringAttr("S");
    // The value 2 is fine, but the attribute is 32 bits wide where a latency must have 64.
    timed.latency = builder.getI32IntegerAttr(2);
    EXPECT_TRUE(
        failed(StaticGroupOpAdaptor(ValueRange(), DictionaryAttr(), timed, {})
                   .verify(loc)));

    CycleOp::Properties cycle;
    EXPECT_TRUE(failed(
        CycleOpAdaptor(ValueRange(), DictionaryAttr(), cycle, {}).verify(loc)));
    // The reverse of the latency case: cycle bounds have to be 32 bits wide, so the 64-bit
    // attribute is refused.
    cycle.start = builder.getI64IntegerAttr(1);
    EXPECT_TRUE(failed(
        CycleOpAdaptor(ValueRange(), DictionaryAttr(), cycle, {}).verify(loc)));
    cycle.start = builder.getI32IntegerAttr(1);
    // The start is now valid, so the check reaches the optional end, whose width matters once it
    // is set.
    cycle.end = builder.getI64IntegerAttr(2);
    EXPECT_TRUE(failed(
        CycleOpAdaptor(ValueRange(), DictionaryAttr(), cycle, {}).verify(loc)));
    cycle.end = builder.getI32IntegerAttr(2);
    CycleOpAdaptor fine(ValueRange(), DictionaryAttr(), cycle, {});
    EXPECT_TRUE(succeeded(fine.verify(loc)));
    EXPECT_EQ(fine.getStart(), 1u);
    EXPECT_EQ(fine.getEnd(), std::optional<uint32_t>(2));

    // An assignment has no properties to judge. The missing operands go unnoticed too, as the
    // adaptor's check does not count them.
    EXPECT_TRUE(succeeded(
        AssignOpAdaptor(ValueRange(), DictionaryAttr(), {}, {}).verify(loc)));
  });
  std::vector<std::string> expected = {
      "'nexil.group' op requires attribute 'sym_name'",
      "'nexil.comb_group' op requires attribute 'sym_name'",
      "'nexil.static_group' op requires attribute 'latency'",
      "'nexil.static_group' op requires attribute 'sym_name'",
      "'nexil.static_group' op attribute 'latency' failed to satisfy "
      "constraint: 64-bit signless integer attribute",
      "'nexil.cycle' op requires attribute 'start'",
      "'nexil.cycle' op attribute 'start' failed to satisfy constraint: "
      "32-bit signless integer attribute",
      "'nexil.cycle' op attribute 'end' failed to satisfy constraint: "
      "32-bit signless integer attribute"};
  EXPECT_EQ(messages, expected);
}

// What MLIR 22 answers for `symbolKnownUseEmpty(name, control)`: it walks
// the regions of the scope it is given even though "nexil.control" is a
// symbol table, and so finds the enable. Only the form without a symbol,
// `getSymbolUses(op)`, stops at the scope. The wires check answers the same
// question for all groups with one walk of the control body
// (collectControlScopeReferences); this test pins the host behaviour that the
// choice was checked against.
TEST_F(WiresTest, SymbolUseQueryOfTheControl) {
  auto group = GroupOp::create(wires, loc, "A");
  OpBuilder body = into(group);
  GroupDoneOp::create(body, loc, go);
  enable("A");
  ControlOp control = component.getControlOp();
  StringAttr used = builder.getStringAttr("A");
  StringAttr unused = builder.getStringAttr("Z");
  EXPECT_FALSE(SymbolTable::symbolKnownUseEmpty(used, control.getOperation()));
  EXPECT_TRUE(SymbolTable::symbolKnownUseEmpty(unused, control.getOperation()));
  // Passing the region in place of the operation gives the same answer.
  EXPECT_FALSE(SymbolTable::symbolKnownUseEmpty(used, &control.getBody()));
  std::optional<SymbolTable::UseRange> all =
      SymbolTable::getSymbolUses(control.getOperation());
  // No value would mean that the uses cannot be determined. Here the answer is known, and it is an
  // empty list.
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(all->empty());
  // The module is accepted although the query above finds no use, so the wires check cannot be
  // relying on that query.
  EXPECT_TRUE(succeeded(verify(*module)));

  // A second group that nothing names is reported by the wires check.
  OpBuilder other = into(GroupOp::create(wires, loc, "B"));
  // The done hole makes the second group complete, so being unused is all that is left to report.
  GroupDoneOp::create(other, loc, go);
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verify(*module))); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.group' op with name: \"B\" is unused in the "
                         "control execution schedule");
}

} // namespace
