//===- ComponentsTest.cpp - Component builders and port queries -----------===//

#include "NexilTest.h"
#include "nexil/Design.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Checks how the two kinds of component operation are built, queried, printed, parsed and
// verified. The fixture makes port descriptions and marker dictionaries; the tests pass them to
// the builders and read them back from the stored properties, the body block's arguments, the
// component interface and the lookups by port name. Many expectations rest on one rule: the
// builder regroups the ports so that inputs come before outputs, and names, types, attributes,
// direction bits and block arguments all share that new index. Operations go into the fixture's
// module unless a test clears the insertion point, and then an owning reference must destroy them.
class ComponentTest : public NexilTest {
protected:
  // Leaving out `attrs` gives a null DictionaryAttr, which is replaced by an empty dictionary
  // here, so a PortInfo from this helper holds a real dictionary that can be queried.
  PortInfo port(StringRef name, Type type, Direction dir,
                DictionaryAttr attrs = {}) {
    return {builder.getStringAttr(name), type, dir,
            attrs ? attrs : builder.getDictionaryAttr({})};
  }
  // A marker is a dictionary with one unit attribute: the presence of the name carries the
  // meaning. Equal dictionaries are uniqued in the context, so a test can compare a stored entry
  // with a fresh `marker("go")`.
  DictionaryAttr marker(StringRef name) {
    return builder.getDictionaryAttr(
        builder.getNamedAttr(name, builder.getUnitAttr()));
  }

  /// Out a, in b, out c, in d: the builder stores b, d, a, c.
  SmallVector<PortInfo> mixedPorts() {
    // Directions alternate and the four types differ, so a type or marker left behind at its old
    // index during regrouping shows up as a mismatch. The markers sit on one input and one output.
    return {port("a", builder.getI8Type(), Output),
            port("b", builder.getI16Type(), Input, marker("go")),
            port("c", builder.getI32Type(), Output, marker("done")),
            port("d", builder.getI1Type(), Input)};
  }

  // The returned StringRefs point into the name attributes, which the context owns, not into
  // `ports`. Callers may therefore pass a temporary port list and still use the names afterwards.
  static SmallVector<StringRef> namesOf(ArrayRef<PortInfo> ports) {
    SmallVector<StringRef> names;
    for (const PortInfo &port : ports)
      names.push_back(port.name.getValue());
    return names;
  }
};

// Follows one mixed port list through every place the builder writes it: name, port names,
// function type, direction bits, port attributes and block arguments.
TEST_F(ComponentTest, BuilderStoresInputsFirst) {
  auto component =
      ComponentOp::create(builder, builder.getUnknownLoc(),
                          builder.getStringAttr("C"), mixedPorts());
  // An ASSERT, because the lines below would dereference a null operation.
  ASSERT_TRUE(component);
  EXPECT_EQ(component.getName(), "C");
  EXPECT_EQ(component->getAttrOfType<StringAttr>("sym_name").getValue(), "C");

  SmallVector<StringRef> names;
  for (Attribute name : component.getPortNames())
    names.push_back(cast<StringAttr>(name).getValue());
  EXPECT_EQ(names, SmallVector<StringRef>({"b", "d", "a", "c"}));

  SmallVector<Type> types = {builder.getI16Type(), builder.getI1Type(),
                             builder.getI8Type(), builder.getI32Type()};
  // Outputs are listed among the function type's inputs and the results stay empty; direction is
  // kept solely in the direction bits.
  EXPECT_EQ(component.getFunctionType(),
            builder.getFunctionType(types, /*results=*/{}));
  // Bit i belongs to stored port i and a set bit means output. With b and d at 0 and 1, and a and
  // c at 2 and 3, the value is binary 1100, which is 12.
  EXPECT_EQ(component.getPortDirections(), APInt(4, 12));
  EXPECT_EQ(component.getPortDirectionsAttr(),
            direction::packAttribute(&context, 2, 2));
  // Markers move with their ports: "go" was given at index 1 and is stored at 0 with b, while
  // "done" goes from index 2 to 3 with c.
  EXPECT_EQ(component.getPortAttributes()[0], marker("go"));
  EXPECT_EQ(component.getPortAttributes()[3], marker("done"));
  // Port attributes live in their own property, so the function-style argument and result
  // attributes stay null.
  EXPECT_FALSE(component.getArgAttrsAttr());
  EXPECT_FALSE(component.getResAttrsAttr());

  Block *body = component.getBodyBlock();
  ASSERT_NE(body, nullptr);
  // Output ports get block arguments too, so the body can refer to all four ports as values.
  EXPECT_EQ(SmallVector<Type>(body->getArgumentTypes()), types);
  // The size check comes first because `front` and `back` would be the same operation in a block
  // of one.
  ASSERT_EQ(body->getOperations().size(), 2u);
  EXPECT_TRUE(isa<WiresOp>(body->front()));
  EXPECT_TRUE(isa<ControlOp>(body->back()));
  EXPECT_EQ(component.getWiresOp().getOperation(), &body->front());
  EXPECT_EQ(component.getControlOp().getOperation(), &body->back());
  EXPECT_EQ(component.getWiresOp().getBody().getBlocks().size(), 1u);

  // The builder's insertion point is where it was.
  EXPECT_EQ(builder.getInsertionBlock(), module->getBody());
  // Building the body must not leave the builder inside it; otherwise the next operation a caller
  // creates would be nested in this component.
  EXPECT_EQ(builder.getInsertionPoint(), module->getBody()->end());
}

// Ports are regrouped just as for ComponentOp, hence 12 again, but the body holds a wires
// operation alone.
TEST_F(ComponentTest, CombBuilderMakesNoControl) {
  auto comb = CombComponentOp::create(builder, builder.getUnknownLoc(),
                                      builder.getStringAttr("C"), mixedPorts());
  ASSERT_TRUE(comb);
  EXPECT_EQ(comb.getPortDirections(), APInt(4, 12));
  Block *body = comb.getBodyBlock();
  ASSERT_EQ(body->getOperations().size(), 1u);
  EXPECT_TRUE(isa<WiresOp>(body->front()));
  EXPECT_EQ(body->getNumArguments(), 4u);
}

TEST_F(ComponentTest, BuilderWithoutPorts) {
  // With no insertion point the new component has no parent block to own it, so `owner` below
  // takes over its destruction.
  builder.clearInsertionPoint();
  auto component = ComponentOp::create(builder, builder.getUnknownLoc(),
                                       builder.getStringAttr("Empty"), {});
  OwningOpRef<ComponentOp> owner(component);
  EXPECT_TRUE(component.getPortNames().empty());
  EXPECT_EQ(component.getFunctionType(), builder.getFunctionType({}, {}));
  // One bit per port means that zero ports give an integer attribute of width 0, not a null
  // attribute.
  EXPECT_EQ(component.getPortDirectionsAttr().getType(),
            builder.getIntegerType(0));
  EXPECT_EQ(component.getBodyBlock()->getNumArguments(), 0u);
  EXPECT_TRUE(component.getPortInfo().empty());
  // A builder without insertion point stays without one.
  EXPECT_EQ(builder.getInsertionBlock(), nullptr);
}

// Asks the same questions through ComponentInterface and the concrete operations, so both routes
// must agree on names, region, body block and port order.
TEST_F(ComponentTest, PortQueriesThroughTheInterface) {
  auto component =
      ComponentOp::create(builder, builder.getUnknownLoc(),
                          builder.getStringAttr("C"), mixedPorts());
  auto comb = CombComponentOp::create(builder, builder.getUnknownLoc(),
                                      builder.getStringAttr("D"), mixedPorts());
  auto iface = dyn_cast<ComponentInterface>(component.getOperation());
  auto combIface = dyn_cast<ComponentInterface>(comb.getOperation());
  // Both casts are checked before use, since `dyn_cast` gives null for an operation that lacks the
  // interface.
  ASSERT_TRUE(iface);
  ASSERT_TRUE(combIface);
  EXPECT_FALSE(iface.isComb());
  EXPECT_TRUE(combIface.isComb());
  EXPECT_EQ(iface.getName(), "C");
  EXPECT_EQ(combIface.getName(), "D");
  EXPECT_EQ(iface.getPortNames(), component.getPortNames());
  // The body region is the operation's own answer, a pointer.
  Region *region = component.getRegion();
  EXPECT_EQ(region, &component.getBody());
  EXPECT_EQ(iface.getRegion(), region);
  EXPECT_EQ(combIface.getRegion(), comb.getRegion());
  EXPECT_EQ(iface.getBodyBlock(), component.getBodyBlock());

  SmallVector<PortInfo> ports = iface.getPortInfo();
  ASSERT_EQ(ports.size(), 4u);
  EXPECT_EQ(namesOf(ports), SmallVector<StringRef>({"b", "d", "a", "c"}));
  EXPECT_EQ(ports[0].type, builder.getI16Type());
  EXPECT_EQ(ports[0].direction, Input);
  EXPECT_TRUE(ports[0].hasAttribute("go"));
  EXPECT_EQ(ports[2].direction, Output);
  EXPECT_EQ(ports[3].type, builder.getI32Type());
  EXPECT_TRUE(ports[3].hasAttribute("done"));
  // Port d was given no marker, so its entry is an empty dictionary and not one borrowed from a
  // neighbour.
  EXPECT_TRUE(ports[1].attributes.empty());

  // The filtered lists keep the stored order: b and d are indices 0 and 1, a and c are 2 and 3.
  EXPECT_EQ(namesOf(iface.getInputPortInfo()),
            SmallVector<StringRef>({"b", "d"}));
  EXPECT_EQ(namesOf(iface.getOutputPortInfo()),
            SmallVector<StringRef>({"a", "c"}));
  EXPECT_EQ(namesOf(combIface.getOutputPortInfo()),
            SmallVector<StringRef>({"a", "c"}));

  // Only outputs: no inputs.
  auto outputsOnly = CombComponentOp::create(
      builder, builder.getUnknownLoc(), builder.getStringAttr("O"),
      {port("x", builder.getI1Type(), Output)});
  // With no inputs to place first, the sole output sits at index 0 and the input list must be
  // empty.
  EXPECT_TRUE(outputsOnly.getInputPortInfo().empty());
  EXPECT_EQ(outputsOnly.getOutputPortInfo().size(), 1u);
}

// Starts from a block argument and gets back the port it stands for. The ports are given as out,
// a, done, go and stored as a, go, out, done, so argument 0 is a and argument 3 is done. An index
// into the original list would give other answers.
TEST_F(ComponentTest, PortInfoOfBlockArgument) {
  auto component = ComponentOp::create(
      builder, builder.getUnknownLoc(), builder.getStringAttr("C"),
      {port("out", builder.getI32Type(), Output),
       port("a", builder.getI32Type(), Input),
       port("done", builder.getI1Type(), Output, marker("done")),
       port("go", builder.getI1Type(), Input, marker("go"))});
  Block *body = component.getBodyBlock();
  PortInfo first = getPortInfo(body->getArgument(0));
  EXPECT_EQ(first.name.getValue(), "a");
  EXPECT_EQ(first.direction, Input);
  PortInfo last = getPortInfo(body->getArgument(3));
  EXPECT_EQ(last.name.getValue(), "done");
  EXPECT_EQ(last.direction, Output);
  EXPECT_TRUE(last.hasAttribute("done"));
}

TEST_F(ComponentTest, PortsByName) {
  auto component = ComponentOp::create(
      builder, builder.getUnknownLoc(), builder.getStringAttr("C"),
      {port("go", builder.getI1Type(), Input),
       port("go", builder.getI1Type(), Input),
       port("start", builder.getI1Type(), Input, marker("clk"))});
  Block *body = component.getBodyBlock();
  // Two ports are called "go"; the lookup returns the first in stored order, argument 0.
  EXPECT_EQ(component.getGoPort(), body->getArgument(0));
  // Found by name, not by marker.
  EXPECT_FALSE(component.getClkPort());
  // No port bears these names, and the lookup answers with a null value instead of failing.
  EXPECT_FALSE(component.getDonePort());
  EXPECT_FALSE(component.getResetPort());
}

TEST_F(ComponentTest, BuiltComponentRoundTrips) {
  auto component =
      ComponentOp::create(builder, builder.getUnknownLoc(),
                          builder.getStringAttr("C"), mixedPorts());
  std::string text;
  llvm::raw_string_ostream os(text);
  // The mixed ports carry no clk or reset marker, so this component would not verify.
  // `assumeVerified` skips the check that would otherwise make the printer fall back to the
  // generic form, and the custom syntax is what has to round-trip.
  component->print(os, OpPrintingFlags().assumeVerified());

  // Verification after parsing is off for the same reason. Using the same context lets the
  // attribute and type comparisons below work, as uniqued values are equal only within one
  // context.
  ParserConfig config(&context, /*verifyAfterParse=*/false);
  OwningOpRef<ModuleOp> parsed = parseSourceString<ModuleOp>(text, config);
  ASSERT_TRUE(parsed) << text;
  // The text holds a bare component, so the parser wraps it in a module and the copy is the first
  // operation in that module's body.
  auto copy = cast<ComponentOp>(parsed->getBody()->front());
  EXPECT_EQ(copy.getPortNames(), component.getPortNames());
  EXPECT_EQ(copy.getPortAttributes(), component.getPortAttributes());
  EXPECT_EQ(copy.getPortDirectionsAttr(), component.getPortDirectionsAttr());
  EXPECT_EQ(copy.getFunctionType(), component.getFunctionType());
  EXPECT_EQ(SmallVector<Type>(copy.getBodyBlock()->getArgumentTypes()),
            SmallVector<Type>(component.getBodyBlock()->getArgumentTypes()));
}

TEST_F(ComponentTest, BuiltComponentWithoutMarkersFailsVerification) {
  auto component = ComponentOp::create(builder, builder.getUnknownLoc(),
                                       builder.getStringAttr("C"),
                                       {port("a", builder.getI1Type(), Input)});
  std::vector<std::string> messages;
  // Building succeeds without the required markers; the verifier is what rejects them, with a
  // single diagnostic that lists all the missing names together.
  messages = diagnosticsOf([&] { EXPECT_TRUE(failed(verify(component))); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.component' op is missing the following "
                         "required port attribute identifiers: clk, done, "
                         "go, reset");
}

TEST_F(ComponentTest, ParentMustBeTheModule) {
  auto outer = CombComponentOp::create(builder, builder.getUnknownLoc(),
                                       builder.getStringAttr("Outer"), {});
  // A second builder places the nested component inside Outer, after its wires operation, and
  // leaves the fixture's builder in the module.
  OpBuilder inner = OpBuilder::atBlockEnd(outer.getBodyBlock());
  auto nested = CombComponentOp::create(inner, builder.getUnknownLoc(),
                                        builder.getStringAttr("Inner"), {});
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verifyComponent(nested))); });
  ASSERT_EQ(messages.size(), 1u);
  // The middle of the message depends on the parent, so just its fixed start and end are compared.
  EXPECT_TRUE(StringRef(messages[0])
                  .starts_with("'nexil.comb_component' op has parent: "));
  EXPECT_TRUE(StringRef(messages[0]).ends_with(", expected ModuleOp."));
  EXPECT_TRUE(succeeded(verifyComponent(outer)));

  builder.clearInsertionPoint();
  // A component with no parent at all is rejected as well, again with one diagnostic. The owning
  // reference destroys it, as no block does.
  OwningOpRef<CombComponentOp> detached = CombComponentOp::create(
      builder, builder.getUnknownLoc(), builder.getStringAttr("Alone"), {});
  messages = diagnosticsOf(
      [&] { EXPECT_TRUE(failed(verifyComponent(detached.get()))); });
  ASSERT_EQ(messages.size(), 1u);
}

// The generated builders set what they are given and nothing else; queries
// and the printer stay within what the properties describe.
TEST_F(ComponentTest, QueriesOnDisagreeingProperties) {
  Type i1 = builder.getI1Type();
  // The lists disagree in length: three types, two names, three attribute entries (one not a
  // dictionary) and one direction bit. This overload also adds no block to the region.
  auto component = ComponentOp::create(
      builder, builder.getUnknownLoc(),
      builder.getFunctionType({i1, i1, i1}, {}), ArrayAttr(), ArrayAttr(),
      builder.getStrArrayAttr({"a", "b"}),
      builder.getArrayAttr({builder.getDictionaryAttr({}),
                            builder.getI32IntegerAttr(1),
                            builder.getDictionaryAttr({})}),
      builder.getIntegerAttr(builder.getIntegerType(1), 1));
  // The region exists but is empty, so the lookups that go through the body block return null
  // instead of reading a missing first block.
  EXPECT_EQ(component.getBodyBlock(), nullptr);
  EXPECT_NE(component.getRegion(), nullptr);
  EXPECT_FALSE(component.getWiresOp());
  EXPECT_FALSE(component.getControlOp());
  EXPECT_FALSE(component.getGoPort());
  EXPECT_EQ(component.getName(), "");
  // One direction bit: only port 0 is described by every property.
  SmallVector<PortInfo> ports = component.getPortInfo();
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(ports[0].direction, Output);

  std::string text;
  llvm::raw_string_ostream os(text);
  component->print(os, OpPrintingFlags().assumeVerified());
  // The printer applies the same limit: the one described port has its direction bit set and
  // appears on the output side, and the other two types are left out.
  EXPECT_NE(text.find("() -> (%arg0: i1) {"), std::string::npos) << text;

  // A non-dictionary entry reads as an empty dictionary.
  component.setPortDirectionsAttr(
      builder.getIntegerAttr(builder.getIntegerType(3), 0));
  ports = component.getPortInfo();
  // Three direction bits no longer limit the count; the two names now do, so ports 0 and 1 are
  // reported.
  ASSERT_EQ(ports.size(), 2u);
  // Null is tested first because calling `empty` on a null dictionary attribute is not valid.
  EXPECT_TRUE(ports[1].attributes && ports[1].attributes.empty());

  // A function type that is no function type describes no port.
  component.setFunctionTypeAttr(TypeAttr::get(i1));
  EXPECT_TRUE(component.getPortInfo().empty());
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(component.verifyType())); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.component' op requires 'function_type' "
                         "attribute of function type");
}

// A component made without its region (possible only through the generic
// operation state) answers null for its body.
TEST_F(ComponentTest, NoRegion) {
  builder.clearInsertionPoint();
  OperationState state(builder.getUnknownLoc(),
                       CombComponentOp::getOperationName());
  // Creating from a raw state bypasses the typed builders that would add the region, and the
  // properties stay unset, so the port query below also has to cope with null properties.
  OwningOpRef<Operation *> op = builder.create(state);
  auto comb = cast<CombComponentOp>(op.get());
  EXPECT_EQ(comb.getRegion(), nullptr);
  EXPECT_EQ(comb.getBodyBlock(), nullptr);
  auto iface = cast<ComponentInterface>(op.get());
  EXPECT_EQ(iface.getRegion(), nullptr);
  EXPECT_EQ(iface.getBodyBlock(), nullptr);
  EXPECT_TRUE(iface.getPortInfo().empty());
}

// The adaptors judge the properties of a component not built yet.
TEST_F(ComponentTest, AdaptorChecksProperties) {
  Location loc = builder.getUnknownLoc();
  // One `props` object is filled in step by step, and each adaptor is verified before the next
  // change. The first three calls each fail for one reason and the fourth succeeds.
  std::vector<std::string> messages = diagnosticsOf([&] {
    ComponentOp::Properties props;
    props.portNames = builder.getArrayAttr({});
    props.portAttributes = builder.getArrayAttr({});
    props.portDirections = direction::packAttribute(&context, 0, 0);
    ComponentOpAdaptor missing(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(missing.verify(loc)));

    props.function_type = TypeAttr::get(builder.getI1Type());
    ComponentOpAdaptor notFunction(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(notFunction.verify(loc)));

    props.function_type = TypeAttr::get(builder.getFunctionType({}, {}));
    props.arg_attrs = builder.getArrayAttr({builder.getUnitAttr()});
    CombComponentOp::Properties combProps;
    combProps.function_type = props.function_type;
    combProps.portNames = props.portNames;
    combProps.portAttributes = props.portAttributes;
    combProps.portDirections = props.portDirections;
    // Reuses the array holding a unit attribute as `res_attrs`, so the failure comes from an
    // element that is not a dictionary.
    combProps.res_attrs = props.arg_attrs;
    CombComponentOpAdaptor badResAttrs(ValueRange(), DictionaryAttr(),
                                       combProps, {});
    EXPECT_TRUE(failed(badResAttrs.verify(loc)));

    // Port counts are not the adaptor's concern.
    props.arg_attrs = ArrayAttr();
    // Two names against no attributes and no direction bits still pass here. The bad `arg_attrs`
    // had to be cleared first, or this call would fail on it.
    props.portNames = builder.getStrArrayAttr({"a", "b"});
    ComponentOpAdaptor fine(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(succeeded(fine.verify(loc)));
  });
  // Four verifications give three messages, in call order, since the last one succeeds.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0],
            "'nexil.component' op requires attribute 'function_type'");
  EXPECT_EQ(messages[1], "'nexil.component' op attribute 'function_type' "
                         "failed to satisfy constraint: type attribute of "
                         "function type");
  EXPECT_EQ(messages[2], "'nexil.comb_component' op attribute 'res_attrs' "
                         "failed to satisfy constraint: Array of dictionary "
                         "attributes");
}

} // namespace
