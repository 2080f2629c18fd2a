//===- InstancesAndPrimitivesTest.cpp - Instances, primitives, constants --===//
//
// The builders and CellInterface answers of the design-level cells on built
// IR, their answers for references that do not resolve (as the verifiers of
// assignments and groups meet them before the symbol checks), the adaptors'
// checks, and the combinational group check called directly.
//
//===----------------------------------------------------------------------===//

#include "NexilTest.h"
#include "nexil/Design.h"
#include "orvex/comb/Comb.h"

#include "mlir/IR/ImplicitLocOpBuilder.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

using Names = SmallVector<StringRef>;
using Directions = SmallVector<Direction>;

// Asks cells for their port names, directions and dictionaries through CellInterface and compares
// whole lists, so order counts as well as content. Designs given as text go through parse, and the
// module it returns owns each operation that find or a walk hands out, so it has to outlive them.
// keysOf turns dictionaries into comparable strings, and printed exposes the result names. The
// adaptor tests fill one property struct step by step, so their message lists also fix the order
// in which the checks run.
class DesignCellsTest : public NexilTest {
protected:
  /// Parses `source` without verifying it.
  OwningOpRef<ModuleOp> parse(StringRef source) {
    // Needed for the `comb.and` in the combinational group test; the other texts do without this
    // dialect.
    context.loadDialect<orvex::comb::CombDialect>();
    ParserConfig config(&context, /*verifyAfterParse=*/false);
    return parseSourceString<ModuleOp>(source, config);
  }

  /// The first operation of kind `OpT` in `module`.
  template <typename OpT> static OpT find(ModuleOp module) {
    // Stays null when the module holds no such operation, so the tests pass only kinds that their
    // text contains.
    OpT found;
    // The interrupt ends the walk at the first hit. The order is post-order, so nested operations
    // are visited before those that enclose them.
    module.walk([&](OpT op) {
      found = op;
      return WalkResult::interrupt();
    });
    return found;
  }

  /// The keys of each port dictionary of `cell`, "<null>" for a null one.
  static SmallVector<std::string> keysOf(CellInterface cell) {
    SmallVector<std::string> keys;
    for (DictionaryAttr dict : cell.portAttributes()) {
      // A null dictionary and an empty one must stay distinguishable, so the first gives "<null>"
      // and the second an empty string.
      if (!dict) {
        keys.push_back("<null>");
        continue;
      }
      std::string text;
      // A DictionaryAttr keeps its entries sorted by name, so the joined text does not depend on
      // the order of writing: entries b and a give "a,b".
      for (NamedAttribute attr : dict)
        text += (text.empty() ? "" : ",") + attr.getName().str();
      keys.push_back(text);
    }
    return keys;
  }

  /// `op` printed as if verified, so that result names show.
  static std::string printed(Operation *op) {
    std::string text;
    llvm::raw_string_ostream os(text);
    // Without this flag the printer verifies first and falls back to the generic form for an
    // invalid operation, which would drop the custom result names.
    op->print(os, OpPrintingFlags().assumeVerified());
    return text;
  }
};

//===----------------------------------------------------------------------===//
// Constant, undefined cell, undefined value
//===----------------------------------------------------------------------===//

// The builder takes value and type as given; the cell has one output, out.
TEST_F(DesignCellsTest, ConstantBuilderAndPorts) {
  // An f32 value is paired with type i32 on purpose. A builder that derived the type from the
  // value, or converted the value to the type, would fail one of the checks below.
  Attribute value = builder.getF32FloatAttr(1.5);
  auto constant =
      ConstantOp::create(builder, loc, "c", value, builder.getI32Type());
  ASSERT_TRUE(constant);
  EXPECT_EQ(constant.getSymName(), "c");
  EXPECT_EQ(constant.getValueAttr(), value);
  EXPECT_EQ(constant.getType(), builder.getI32Type());

  auto cell = cast<CellInterface>(constant.getOperation());
  EXPECT_EQ(cell.portNames(), (Names{"out"}));
  EXPECT_EQ(cell.portDirections(), (Directions{Output}));
  SmallVector<DictionaryAttr> dicts = cell.portAttributes();
  ASSERT_EQ(dicts.size(), 1u);
  // The port has a dictionary that is empty, not null, so callers can look up markers in it
  // directly.
  ASSERT_TRUE(dicts[0]);
  EXPECT_TRUE(dicts[0].empty());
  // Combinational by its own answer, but without the trait.
  EXPECT_TRUE(cell.isCombinational());
  EXPECT_FALSE(constant->hasTrait<Combinational>());
  EXPECT_TRUE(constant->hasTrait<OpTrait::ConstantLike>());

  // The fold gives back the value itself.
  SmallVector<OpFoldResult> folded;
  ASSERT_TRUE(succeeded(constant->fold(folded)));
  ASSERT_EQ(folded.size(), 1u);
  EXPECT_EQ(dyn_cast<Attribute>(folded[0]), value);
  Attribute matched;
  // m_Constant first requires the ConstantLike trait and then folds the operation, so a match
  // shows that the two work together.
  EXPECT_TRUE(matchPattern(constant.getResult(), m_Constant(&matched)));
  EXPECT_EQ(matched, value);

  ImplicitLocOpBuilder implicit(loc, builder);
  auto other = ConstantOp::create(implicit, "d", builder.getI8IntegerAttr(3),
                                  builder.getI8Type());
  ASSERT_TRUE(other);
  EXPECT_EQ(other.getSymName(), "d");
}

// The struct is filled in stages: nothing, then the name, then name and value. In the first stage
// both attributes are absent but only sym_name is reported, so verify stops at the first missing
// one. The complete struct adds no message.
TEST_F(DesignCellsTest, ConstantAdaptorChecksPresence) {
  std::vector<std::string> messages = diagnosticsOf([&] {
    ConstantOp::Properties props;
    ConstantOpAdaptor none(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(none.verify(loc)));
    props.sym_name = builder.getStringAttr("c");
    ConstantOpAdaptor noValue(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(noValue.verify(loc)));
    props.value = builder.getI32IntegerAttr(1);
    ConstantOpAdaptor fine(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(succeeded(fine.verify(loc)));
  });
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "'nexil.constant' op requires attribute 'sym_name'",
                          "'nexil.constant' op requires attribute 'value'"}));
}

// The builder adds the types it is given without counting them.
TEST_F(DesignCellsTest, UndefinedCell) {
  Type i8 = builder.getI8Type();
  auto undefined = UndefLibOp::create(builder, loc, "u", TypeRange{i8, i8});
  ASSERT_TRUE(undefined);
  EXPECT_EQ(undefined->getNumResults(), 2u);
  // With two results this cell has more results than its single port, so it is replaced by a
  // one-result cell before the ports are queried.
  undefined->erase();

  undefined = UndefLibOp::create(builder, loc, "u", TypeRange{i8});
  auto cell = cast<CellInterface>(undefined.getOperation());
  EXPECT_EQ(cell.instanceName(), "u");
  EXPECT_EQ(cell.portNames(), (Names{"out"}));
  EXPECT_EQ(cell.portDirections(), (Directions{Output}));
  // This answer is what makes the group check in CombGroupOutsideAComponent reject an assignment
  // from such a cell.
  EXPECT_FALSE(cell.isCombinational());
  // The port `out` carries no marker, so it is an output but not an interface port.
  EXPECT_TRUE(cell.filterInterfacePorts(Output).empty());

  std::vector<std::string> messages = diagnosticsOf([&] {
    UndefLibOp::Properties props;
    UndefLibOpAdaptor none(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(none.verify(loc)));
  });
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "'nexil.undefined' op requires attribute 'sym_name'"}));
}

// Unlike the undefined cell above, this operation takes no name and is no cell. It is a pure value
// with a type, so it has no ports to query.
TEST_F(DesignCellsTest, UndefinedValue) {
  auto undef = UndefinedOp::create(builder, loc, builder.getI16Type());
  ASSERT_TRUE(undef);
  EXPECT_EQ(undef.getType(), builder.getI16Type());
  EXPECT_TRUE(isPure(undef));
  EXPECT_FALSE(isa<CellInterface>(undef.getOperation()));
  EXPECT_TRUE(succeeded(verify(undef)));

  // The generic builder takes an operand, which verification rejects.
  auto withOperand =
      UndefinedOp::create(builder, loc, TypeRange{builder.getI16Type()},
                          ValueRange{undef.getResult()});
  // The typed builder cannot pass an operand, so only the verifier stands between the generic
  // builder and an operation of the wrong shape.
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(verify(withOperand))); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.undef' op requires zero operands");
}

//===----------------------------------------------------------------------===//
// Instances
//===----------------------------------------------------------------------===//

constexpr StringLiteral instanceDesign = R"mlir(
  nexil.component @Leaf(%a: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%b: i8, %done: i1 {done}) {
    "nexil.wires"() ({}) : () -> ()
    nexil.control {}
  }
  nexil.comb_component @Comb(%x: i4) -> (%y: i4) {
    "nexil.wires"() ({}) : () -> ()
  }
  nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
    %l:6 = nexil.instance @l of @Leaf : i8, i1, i1, i1, i8, i1
    %c:2 = nexil.instance @c of @Comb : i4, i4
    %m:2 = nexil.instance @m of @Missing : i4, i4
    %w:3 = nexil.instance @w of @Comb : i4, i4, i4
    %e = nexil.instance @e of @Ext : i1
    "nexil.wires"() ({}) : () -> ()
    nexil.control {}
  }
  hw.module.extern @Ext(in a : i1)
)mlir";

// Both forms trust the caller for the result types: one type is accepted for @b just as two are
// for @a, with no definition to compare them with.
TEST_F(DesignCellsTest, InstanceBuilders) {
  Type i8 = builder.getI8Type();
  auto byAttr = InstanceOp::create(builder, loc, TypeRange{i8, i8},
                                   builder.getStringAttr("a"),
                                   FlatSymbolRefAttr::get(&context, "Leaf"));
  ASSERT_TRUE(byAttr);
  EXPECT_EQ(byAttr.getSymName(), "a");
  EXPECT_EQ(byAttr.getComponentName(), "Leaf");
  EXPECT_EQ(byAttr->getNumResults(), 2u);

  ImplicitLocOpBuilder implicit(loc, builder);
  auto byText = InstanceOp::create(implicit, TypeRange{i8}, "b", "Other");
  ASSERT_TRUE(byText);
  // The text form wraps the component name in a flat symbol reference, so it ends in the same
  // attribute kind as the form above.
  EXPECT_EQ(byText.getComponentNameAttr(),
            FlatSymbolRefAttr::get(&context, "Other"));
  byText.setSymName("renamed");
  byText.setComponentName("Leaf");
  EXPECT_EQ(byText.getSymName(), "renamed");
  EXPECT_EQ(byText.getComponentName(), "Leaf");
  // The builders do not look the component up.
  EXPECT_FALSE(byText.getReferencedComponent());
}

// The six results of @l match Leaf's ports by position: the inputs a, go, clk and reset are
// results 0 to 3, and the outputs b and done are 4 and 5.
TEST_F(DesignCellsTest, InstancePortsComeFromTheComponent) {
  OwningOpRef<ModuleOp> design = parse(instanceDesign);
  ASSERT_TRUE(design);
  auto leaf = find<InstanceOp>(*design);
  auto cell = cast<CellInterface>(leaf.getOperation());
  EXPECT_EQ(leaf.getReferencedComponent().getName(), "Leaf");
  EXPECT_EQ(cell.instanceName(), "l");
  EXPECT_EQ(cell.portNames(), (Names{"a", "go", "clk", "reset", "b", "done"}));
  EXPECT_EQ(cell.portDirections(),
            (Directions{Input, Input, Input, Input, Output, Output}));
  EXPECT_EQ(keysOf(cell),
            (SmallVector<std::string>{"", "go", "clk", "reset", "", "done"}));
  // The input `a` is left out because it has no marker, and `done` because of its direction.
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)),
            (Names{"go", "clk", "reset"}));
  // Four inputs come first, so result 4 is the first output.
  EXPECT_EQ(cell.portName(leaf->getResult(4)), "b");
  EXPECT_FALSE(cell.isCombinational());

  // Relies on @c directly following @l in the text. An instance inserted between them would
  // silently change which component is asked.
  auto comb = cast<InstanceOp>(leaf->getNextNode());
  // An instance takes this answer from its component: the one of the comb_component @Comb is
  // combinational, the one of @Leaf above is not.
  EXPECT_TRUE(cast<CellInterface>(comb.getOperation()).isCombinational());
}

// Queries meet unresolved instances before the symbol checks report them:
// they answer for the ports that exist and never read past a list.
TEST_F(DesignCellsTest, InstanceQueriesOfUnresolvedReferences) {
  OwningOpRef<ModuleOp> design = parse(instanceDesign);
  ASSERT_TRUE(design);
  SmallVector<InstanceOp> instances;
  // The walk gives the instances in text order, l, c, m, w and e, and the indices below depend on
  // that order.
  design->walk([&](InstanceOp op) { instances.push_back(op); });
  ASSERT_EQ(instances.size(), 5u);

  // Index 2 is @m, whose component does not exist. Index 4 is @e, whose symbol does exist but
  // names an hw module, which does not count as a component.
  for (InstanceOp missing : {instances[2], instances[4]}) {
    auto cell = cast<CellInterface>(missing.getOperation());
    EXPECT_FALSE(missing.getReferencedComponent());
    EXPECT_TRUE(cell.portNames().empty());
    EXPECT_TRUE(cell.portDirections().empty());
    EXPECT_TRUE(cell.portAttributes().empty());
    EXPECT_FALSE(cell.isCombinational());
    EXPECT_TRUE(cell.getInputPorts().empty());
    EXPECT_TRUE(cell.filterInterfacePorts(Input).empty());
    // The port information is sized by the results, not by the names found: @m still gives two
    // entries although its name list is empty.
    EXPECT_EQ(cell.getPortInfo().size(), missing->getNumResults());
    // A result without a port is named by the empty string, so callers need no separate range
    // check before asking.
    EXPECT_EQ(cell.portName(missing->getResult(0)), "");
  }

  // Three results of a component with two ports.
  auto extra = cast<CellInterface>(instances[3].getOperation());
  EXPECT_EQ(extra.portNames(), (Names{"x", "y"}));
  // One entry for each result, so the third has neither a name nor a direction from the component
  // to draw on.
  EXPECT_EQ(extra.getPortInfo().size(), 3u);
  EXPECT_EQ(extra.portName(instances[3]->getResult(2)), "");
  // The surplus result is not counted as an output, so the list ends with y.
  EXPECT_EQ(namesOf(extra, extra.getOutputPorts()), (Names{"y"}));

  // Only results that have a port are named; MLIR's printer numbers the
  // surplus result under the last name.
  std::string text = printed(instances[3]);
  // Result 0 prints as %w.x, while %w.y:2 stands for results 1 and 2 together.
  EXPECT_NE(text.find("%w.x, %w.y:2 = nexil.instance @w of @Comb"),
            std::string::npos)
      << text;
  // With no port names at all, both results fall back to MLIR's plain numbering as %0:2.
  text = printed(instances[2]);
  EXPECT_NE(text.find("%0:2 = nexil.instance @m of @Missing"),
            std::string::npos)
      << text;
}

// With neither attribute set only componentName is reported. The missing name comes up once the
// reference is present, which fixes the order of the two checks.
TEST_F(DesignCellsTest, InstanceAdaptorChecksPresence) {
  std::vector<std::string> messages = diagnosticsOf([&] {
    InstanceOp::Properties props;
    InstanceOpAdaptor none(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(none.verify(loc)));
    props.componentName = FlatSymbolRefAttr::get(&context, "C");
    InstanceOpAdaptor noName(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(noName.verify(loc)));
  });
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "'nexil.instance' op requires attribute 'componentName'",
                "'nexil.instance' op requires attribute 'sym_name'"}));
}

//===----------------------------------------------------------------------===//
// Primitives
//===----------------------------------------------------------------------===//

constexpr StringLiteral primitiveDesign = R"mlir(
  hw.module.extern @Marked(in a : i1 {nexil.go, hw.keep}, in b : i8, out c : i8 {nexil.done, note = 1 : i32})
  hw.module.extern @Mixed(out a : i1 {nexil.done}, in b : i1 {nexil.go}, out c : i1, in d : i1 {nexil.clk})
  hw.module.extern @Bare(in a : i1, out b : i1)
  nexil.component @Main(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%done: i1 {done}) {
    %0:3 = nexil.primitive @marked of @Marked : i1, i8, i8
    %1:4 = nexil.primitive @mixed of @Mixed : i1, i1, i1, i1
    %2:2 = nexil.primitive @bare of @Bare : i1, i1
    %3:2 = nexil.primitive @gone of @Gone : i1, i1
    %4:2 = nexil.primitive @comp of @Main : i1, i1
    "nexil.wires"() ({}) : () -> ()
    nexil.control {}
  }
)mlir";

TEST_F(DesignCellsTest, PrimitiveBuilders) {
  Type i1 = builder.getI1Type();
  // Parameters have to be declaration attributes of the hw dialect;
  // PrimitiveAdaptorChecksProperties shows that an array of another attribute kind is refused.
  auto decl = orvex::hw::ParamDeclAttr::get(
      &context, builder.getStringAttr("W"), builder.getI32Type(),
      builder.getI32IntegerAttr(4));
  ArrayAttr params = builder.getArrayAttr({decl});
  auto withParams = PrimitiveOp::create(
      builder, loc, TypeRange{i1}, builder.getStringAttr("p"), params,
      FlatSymbolRefAttr::get(&context, "Ext"));
  ASSERT_TRUE(withParams);
  EXPECT_EQ(withParams.getParameters(), std::optional<ArrayAttr>(params));
  EXPECT_EQ(withParams.getPrimitiveName(), "Ext");

  // A null array leaves the property unset.
  ImplicitLocOpBuilder implicit(loc, builder);
  auto without =
      PrimitiveOp::create(implicit, TypeRange{i1}, "q", ArrayAttr(), "Ext");
  ASSERT_TRUE(without);
  // The getter is optional, so an unset property reads as no value and not as an empty array.
  EXPECT_FALSE(without.getParameters());
  without.setPrimitiveName("Other");
  EXPECT_EQ(without.getPrimitiveName(), "Other");
}

TEST_F(DesignCellsTest, PrimitivePortsComeFromTheModule) {
  OwningOpRef<ModuleOp> design = parse(primitiveDesign);
  ASSERT_TRUE(design);
  SmallVector<PrimitiveOp> cells;
  // Text order again: marked, mixed, bare, gone and comp are indices 0 to 4.
  design->walk([&](PrimitiveOp op) { cells.push_back(op); });
  ASSERT_EQ(cells.size(), 5u);

  // Only the dialect's own markers survive, without their prefix.
  auto marked = cast<CellInterface>(cells[0].getOperation());
  EXPECT_EQ(marked.portNames(), (Names{"a", "b", "c"}));
  EXPECT_EQ(marked.portDirections(), (Directions{Input, Input, Output}));
  // Of {nexil.go, hw.keep} only "go" remains, and of {nexil.done, note = 1} only "done". The
  // unmarked port b still gets an empty dictionary, since a null one would show as "<null>".
  EXPECT_EQ(keysOf(marked), (SmallVector<std::string>{"go", "", "done"}));
  // Only the key changes when the prefix is removed; the unit value of the marker is carried over.
  EXPECT_EQ(marked.getPortInfo()[0].attributes.get("go"),
            builder.getUnitAttr());
  EXPECT_FALSE(marked.isCombinational());

  // Each port keeps the dictionary of its own position.
  auto mixed = cast<CellInterface>(cells[1].getOperation());
  // The module mixes outputs and inputs, and the ports keep its declared order instead of listing
  // the inputs first.
  EXPECT_EQ(mixed.portDirections(), (Directions{Output, Input, Output, Input}));
  EXPECT_EQ(keysOf(mixed), (SmallVector<std::string>{"done", "go", "", "clk"}));
  // Ports b and d are inputs with markers. The marked port a is dropped for its direction, so both
  // conditions have to hold.
  EXPECT_EQ(namesOf(mixed, mixed.filterInterfacePorts(Input)),
            (Names{"b", "d"}));

  // A module without port attributes gives no dictionaries at all.
  auto bare = cast<CellInterface>(cells[2].getOperation());
  EXPECT_TRUE(bare.portAttributes().empty());
  // Since the list of dictionaries is empty, the port information must leave each dictionary null
  // and not index into the list.
  for (const PortInfo &port : bare.getPortInfo())
    EXPECT_FALSE(port.attributes);
  // The filter has to read a null dictionary as one without markers.
  EXPECT_TRUE(bare.filterInterfacePorts(Input).empty());

  // A missing module and a component are no module to ask.
  for (PrimitiveOp unresolved : {cells[3], cells[4]}) {
    auto cell = cast<CellInterface>(unresolved.getOperation());
    EXPECT_FALSE(unresolved.getReferencedPrimitive());
    EXPECT_TRUE(cell.portNames().empty());
    EXPECT_TRUE(cell.portDirections().empty());
    EXPECT_TRUE(cell.portAttributes().empty());
    // Both primitives were written with two results, so two entries remain even though no module
    // describes them.
    EXPECT_EQ(cell.getPortInfo().size(), 2u);
  }
}

// Each stage of the struct satisfies one more check: first the reference is missing, then the
// name, and only when both are present are the parameters examined.
TEST_F(DesignCellsTest, PrimitiveAdaptorChecksProperties) {
  std::vector<std::string> messages = diagnosticsOf([&] {
    PrimitiveOp::Properties props;
    PrimitiveOpAdaptor none(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(none.verify(loc)));
    props.primitiveName = FlatSymbolRefAttr::get(&context, "Ext");
    PrimitiveOpAdaptor noName(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(noName.verify(loc)));
    props.sym_name = builder.getStringAttr("p");
    // A unit attribute is no parameter declaration, so the array is present but has an element of
    // the wrong kind.
    props.parameters = builder.getArrayAttr({builder.getUnitAttr()});
    PrimitiveOpAdaptor badParams(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(failed(badParams.verify(loc)));
    // An empty array meets the constraint, as it has no element that could break it.
    props.parameters = builder.getArrayAttr({});
    PrimitiveOpAdaptor fine(ValueRange(), DictionaryAttr(), props, {});
    EXPECT_TRUE(succeeded(fine.verify(loc)));
  });
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "'nexil.primitive' op requires attribute 'primitiveName'",
                "'nexil.primitive' op requires attribute 'sym_name'",
                "'nexil.primitive' op attribute 'parameters' failed to "
                "satisfy constraint: parameter array"}));
}

// Primitives take their ports from hw modules, so the two direction types have to agree on what is
// an input and what is an output.
TEST_F(DesignCellsTest, HWDirectionsConvertNumberForNumber) {
  EXPECT_EQ(convertHWDirectionToNexil(orvex::hw::ModulePort::Input), Input);
  EXPECT_EQ(convertHWDirectionToNexil(orvex::hw::ModulePort::Output), Output);
}

//===----------------------------------------------------------------------===//
// Combinational groups
//===----------------------------------------------------------------------===//

// Values of the comb and hw dialects are combinational sources; the
// assignment checks, which reject comb sources, are not asked here.
TEST_F(DesignCellsTest, CombGroupAcceptsCombAndHWValues) {
  // The group "g" reads one value from each foreign dialect, while "empty" has a block without
  // assignments and so has nothing to object to.
  OwningOpRef<ModuleOp> design = parse(R"mlir(
    nexil.component @Main(%in: i8, %go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset}) -> (%out: i8, %done: i1 {done}) {
      %and = comb.and %in, %in : i8
      %k = hw.constant 3 : i8
      "nexil.wires"() ({
        "nexil.comb_group"() <{sym_name = "g"}> ({
          "nexil.assign"(%out, %and) : (i8, i8) -> ()
          "nexil.assign"(%out, %k) : (i8, i8) -> ()
        }) : () -> ()
        "nexil.comb_group"() <{sym_name = "empty"}> ({
        ^bb0:
        }) : () -> ()
      }) : () -> ()
      nexil.control {}
    }
  )mlir");
  ASSERT_TRUE(design);
  SmallVector<CombGroupOp> groups;
  design->walk([&](CombGroupOp op) { groups.push_back(op); });
  ASSERT_EQ(groups.size(), 2u);
  std::vector<std::string> messages = diagnosticsOf([&] {
    // Calling the member verify runs the check of the group alone, without the checks of the
    // assignments inside it or of the enclosing component.
    for (CombGroupOp group : groups)
      EXPECT_TRUE(succeeded(group.verify()));
  });
  EXPECT_TRUE(messages.empty());
}

// Outside a "nexil.component" the value is still named.
TEST_F(DesignCellsTest, CombGroupOutsideAComponent) {
  OwningOpRef<ModuleOp> design = parse(R"mlir(
    nexil.comb_component @C(%in: i8) -> (%out: i8) {
      %u.out = nexil.undefined @u : i8
      "nexil.wires"() ({
        "nexil.comb_group"() <{sym_name = "g"}> ({
          "nexil.assign"(%out, %u.out) : (i8, i8) -> ()
        }) : () -> ()
      }) : () -> ()
    }
  )mlir");
  ASSERT_TRUE(design);
  // The text holds a single combinational group, so the first one found is the one meant.
  auto group = find<CombGroupOp>(*design);
  // The only source in the group is the result of an undefined cell, which answers that it is not
  // combinational.
  std::vector<std::string> messages =
      diagnosticsOf([&] { EXPECT_TRUE(failed(group.verify())); });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "'nexil.comb_group' op with port: %u.out. This "
                         "operation is not combinational.");
}

} // namespace
