//===- NexilDialectTest.cpp - Registration and operation conventions ------===//

#include "NexilTest.h"
#include "nexil/NexilOps.h"
#include "orvex/hw/HW.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpImplementation.h"
#include "mlir/IR/RegionKindInterface.h"
#include "mlir/IR/Verifier.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Checks how the Nexil dialect registers itself and the conventions its generated operations
// follow. The first tests look at the context: which dialects are loaded, which operation names
// are known, and which interfaces they answer to. The later ones create operations or bare
// property records and pass them through the creation forms, the inherent-attribute accessors, the
// conversions to and from a dictionary, and the adaptor's verification. Diagnostics are collected
// with `diagnosticsOf`, so that failures can be compared by text and order.
class FrameTest : public NexilTest {
protected:
};

TEST_F(FrameTest, LoadingNexilLoadsHW) {
  EXPECT_NE(context.getLoadedDialect("nexil"), nullptr);
  auto *hw = context.getLoadedDialect("hw");
  ASSERT_NE(hw, nullptr);
  // The lookup above goes by namespace, so the type ID confirms that the dialect named "hw" really
  // is this class.
  EXPECT_EQ(hw->getTypeID(), TypeID::get<orvex::hw::HWDialect>());
  // Asking again finds the one instance.
  EXPECT_EQ(context.getOrLoadDialect<orvex::hw::HWDialect>(), hw);
}

TEST_F(FrameTest, HWLoadedFirstIsKept) {
  // A separate context is needed because the fixture's already has both dialects, and here HW has
  // to be loaded before Nexil.
  MLIRContext other;
  auto *hw = other.getOrLoadDialect<orvex::hw::HWDialect>();
  other.loadDialect<NexilDialect>();
  // Comparing pointers shows that loading Nexil reused the existing instance, so pointers taken
  // earlier stay valid.
  EXPECT_EQ(other.getLoadedDialect("hw"), hw);
}

TEST_F(FrameTest, OperationsAreRegistered) {
  auto *dialect = context.getLoadedDialect<NexilDialect>();
  SmallVector<RegisteredOperationName> ops;
  // The context also lists operations of other dialects, such as builtin, so they are filtered by
  // the dialect's address.
  for (RegisteredOperationName name : context.getRegisteredOperations())
    if (&name.getDialect() == dialect)
      ops.push_back(name);
  ASSERT_FALSE(ops.empty());
  for (StringRef name :
       {"nexil.assign",       "nexil.component",    "nexil.comb_component",
        "nexil.wires",        "nexil.control",      "nexil.group",
        "nexil.comb_group",   "nexil.static_group", "nexil.group_go",
        "nexil.group_done",   "nexil.cycle",        "nexil.enable",
        "nexil.invoke",       "nexil.seq",          "nexil.par",
        "nexil.static_seq",   "nexil.static_par",   "nexil.if",
        "nexil.static_if",    "nexil.while",        "nexil.repeat",
        "nexil.static_repeat"})
    EXPECT_TRUE(RegisteredOperationName::lookup(name, &context)) << name.str();
  // The registered attribute names are the property names in slot order.
  auto invoke = RegisteredOperationName::lookup("nexil.invoke", &context);
  // Stops the test here on a failed lookup, since the optional is dereferenced next.
  ASSERT_TRUE(invoke);
  SmallVector<StringRef> names;
  for (StringAttr name : invoke->getAttributeNames())
    names.push_back(name.getValue());
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(names, (SmallVector<StringRef>{"callee", "inputNames", "portNames",
                                           "refCellsMap"}));
  // An operation without inherent attributes is still registered, with an empty name list.
  EXPECT_TRUE(RegisteredOperationName::lookup("nexil.seq", &context)
                  ->getAttributeNames()
                  .empty());
}

TEST_F(FrameTest, AsmInterfaceGivesNoAliases) {
  auto *asmInterface = context.getLoadedDialect<NexilDialect>()
                           ->getRegisteredInterface<OpAsmDialectInterface>();
  ASSERT_NE(asmInterface, nullptr);
  std::string alias;
  llvm::raw_string_ostream os(alias);
  // `getAlias` has one overload for types and one for attributes, so each is asked once.
  EXPECT_EQ(asmInterface->getAlias(builder.getI1Type(), os),
            OpAsmDialectInterface::AliasResult::NoAlias);
  EXPECT_EQ(asmInterface->getAlias(builder.getUnitAttr(), os),
            OpAsmDialectInterface::AliasResult::NoAlias);
}

// The component, the wires and the groups hold graph regions; the
// combinational component answers no region-kind query of its own.
TEST_F(FrameTest, RegionKinds) {
  // Gives three answers: true for a graph region, false for another kind, and no value when the
  // name is unregistered or lacks the interface. The question goes to the registered name, so no
  // operation has to be built, and only region 0 is asked about.
  auto kindOf = [&](StringRef name) -> std::optional<bool> {
    std::optional<RegisteredOperationName> op =
        RegisteredOperationName::lookup(name, &context);
    if (!op)
      return std::nullopt;
    auto *kinds = op->getInterface<RegionKindInterface>();
    if (!kinds)
      return std::nullopt;
    return kinds->getRegionKind(0) == RegionKind::Graph;
  };
  for (StringRef name : {"nexil.component", "nexil.wires", "nexil.group",
                         "nexil.comb_group", "nexil.static_group"})
    EXPECT_EQ(kindOf(name), std::optional<bool>(true)) << name.str();
  // No value would also result from a misspelt name; that these three are registered is checked in
  // `OperationsAreRegistered`.
  for (StringRef name : {"nexil.comb_component", "nexil.control", "nexil.seq"})
    EXPECT_EQ(kindOf(name), std::nullopt) << name.str();
}

TEST_F(FrameTest, CreateForms) {
  Location loc = builder.getUnknownLoc();
  // The null `ArrayAttr` leaves `compiledGroups` unset, which is why the getter is expected to be
  // false below.
  EnableOp explicitLoc = EnableOp::create(builder, loc, "g", ArrayAttr());
  ASSERT_TRUE(explicitLoc);
  EXPECT_EQ(explicitLoc.getGroupName(), "g");
  EXPECT_FALSE(explicitLoc.getCompiledGroups());

  // A named location differs from the unknown one used elsewhere, so the comparison below shows
  // that the builder's own location reached the operation.
  ImplicitLocOpBuilder implicit(NameLoc::get(builder.getStringAttr("here")),
                                builder);
  RepeatOp repeat = RepeatOp::create(implicit, 3u);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->getLoc(), implicit.getLoc());
  EXPECT_EQ(repeat.getCount(), 3u);
  EXPECT_EQ(repeat->getNumRegions(), 1u);

  // A sequence verifies in a control region.
  auto control = ControlOp::create(builder, loc);
  // The sequence must be created inside the control body, because its verification below depends
  // on where it sits. `front()` relies on `ControlOp::create` having supplied a block.
  builder.setInsertionPointToEnd(&control.getBody().front());
  SeqOp seq = SeqOp::create(builder, loc);
  ASSERT_TRUE(seq);
  EXPECT_EQ(seq.getBody().getBlocks().size(), 1u);
  EXPECT_TRUE(succeeded(verify(seq)));
}

TEST_F(FrameTest, InherentAttributes) {
  // An empty array is still a non-null attribute, so `compiledGroups` counts as set here, unlike
  // the null one in `CreateForms`.
  auto enable = EnableOp::create(builder, builder.getUnknownLoc(), "g",
                                 builder.getArrayAttr({}));
  // Taken by reference, so the setter below changes the operation's own properties and not a copy.
  auto &props = enable.getProperties();

  // The result has two levels: the optional tells whether the name is a known slot, and the
  // attribute inside is null when that slot is unset.
  std::optional<Attribute> group =
      EnableOp::getInherentAttr(&context, props, "groupName");
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(*group, FlatSymbolRefAttr::get(&context, "g"));
  EXPECT_FALSE(EnableOp::getInherentAttr(&context, props, "other"));

  // A value of the wrong kind clears the slot; the slot stays known.
  EnableOp::setInherentAttr(props, "groupName", builder.getI32IntegerAttr(1));
  group = EnableOp::getInherentAttr(&context, props, "groupName");
  ASSERT_TRUE(group.has_value());
  EXPECT_FALSE(*group);

  // Only set slots are listed, in slot order.
  NamedAttrList attrs;
  EnableOp::populateInherentAttrs(&context, props, attrs);
  // `groupName` was cleared above, so of the two slots only `compiledGroups` remains.
  ASSERT_EQ(attrs.getAttrs().size(), 1u);
  EXPECT_EQ(attrs.begin()->getName(), "compiledGroups");
}

TEST_F(FrameTest, PropertiesAsAttribute) {
  EnableOp::Properties empty;
  // A record with nothing set converts to a null attribute, not to an empty dictionary.
  EXPECT_FALSE(EnableOp::getPropertiesAsAttr(&context, empty));

  EnableOp::Properties props;
  props.groupName = FlatSymbolRefAttr::get(&context, "g");
  // The `or_null` form lets a null result reach the assertion below instead of failing inside the
  // cast.
  auto dict = dyn_cast_or_null<DictionaryAttr>(
      EnableOp::getPropertiesAsAttr(&context, props));
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict.size(), 1u);
  EXPECT_TRUE(dict.get("groupName"));

  // Equal records hash alike; a different slot value changes the record.
  EnableOp::Properties same = props;
  EXPECT_EQ(EnableOp::computePropertiesHash(props),
            EnableOp::computePropertiesHash(same));
  EXPECT_TRUE(props == same);
  // `same` is a copy, so `props` keeps "g" and can serve as the expected value further down.
  same.groupName = FlatSymbolRefAttr::get(&context, "h");
  EXPECT_FALSE(props == same);

  // Conversion from a dictionary: unknown keys are ignored, wrong kinds fail.
  EnableOp::Properties converted;
  // The qualified call is required: inside its own initializer, the plain name `emitError` would
  // mean this lambda.
  auto emitError = [&]() { return ::mlir::emitError(builder.getUnknownLoc()); };
  std::vector<std::string> messages = diagnosticsOf([&] {
    EXPECT_TRUE(succeeded(EnableOp::setPropertiesFromAttr(
        converted,
        builder.getDictionaryAttr(
            {builder.getNamedAttr("groupName", props.groupName),
             builder.getNamedAttr("other", builder.getUnitAttr())}),
        emitError)));
    // An integer is not a dictionary, so this fails. It must leave `converted` as the first call
    // filled it, which the check after the block confirms.
    EXPECT_TRUE(failed(EnableOp::setPropertiesFromAttr(
        converted, builder.getI32IntegerAttr(0), emitError)));
  });
  EXPECT_EQ(converted.groupName, props.groupName);
  // One message for two calls: the unknown key "other" was dropped silently, and only the second
  // call reported an error.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "expected DictionaryAttr to set properties");
}

TEST_F(FrameTest, AdaptorVerifiesPropertiesOnly) {
  Location loc = builder.getUnknownLoc();
  std::vector<std::string> messages = diagnosticsOf([&] {
    // One record is refined from case to case: first no latency, then a 32-bit one, then a 64-bit
    // one.
    StaticGroupOp::Properties props;
    props.sym_name = builder.getStringAttr("g");
    // The adaptor is built from its parts alone, with no operation, operands or regions, and the
    // location for errors is passed to `verify`.
    StaticGroupOpAdaptor missing(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(missing.verify(loc)));

    // The value 2 is the same as in the passing case; only the 32-bit width makes this fail.
    props.latency = builder.getI32IntegerAttr(2);
    StaticGroupOpAdaptor narrow(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(narrow.verify(loc)));

    props.latency = builder.getI64IntegerAttr(2);
    StaticGroupOpAdaptor fine(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(succeeded(fine.verify(loc)));

    // Operand types are not the adaptor's concern.
    SeqOpAdaptor seq(ValueRange(), DictionaryAttr(), {}, {});
    EXPECT_TRUE(succeeded(seq.verify(loc)));
  });
  // The two failing cases report once each and the passing ones stay silent, so messages 0 and 1
  // follow the order of the cases above.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "'nexil.static_group' op requires attribute 'latency'");
  EXPECT_EQ(messages[1], "'nexil.static_group' op attribute 'latency' failed "
                         "to satisfy constraint: 64-bit signless integer "
                         "attribute");
}

} // namespace
