//===- HWTest.cpp - Queries of the `hw` stand-in --------------------------===//
//
// The port, port-attribute and parameter queries of external modules and
// the evaluation of parametric types, which only C++ callers reach.
//
//===----------------------------------------------------------------------===//

#include "orvex/hw/HW.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "gtest/gtest.h"

using namespace mlir;
using namespace orvex::hw;

namespace {

// Fixture that gives each test its own context with the dialect loaded, and keeps the most
// recently parsed module alive while the test inspects operations inside it.
class HWStandIn : public ::testing::Test {
protected:
  // Loading the dialect up front lets tests build its types, attributes and operations directly,
  // without parsing anything first.
  HWStandIn() { context.getOrLoadDialect<HWDialect>(); }

  /// Parses `source` and returns its first external module.
  HWModuleExternOp parseModule(StringRef source) {
    // The returned operation is a plain handle into `module`. A second call replaces that module
    // and leaves handles from the first one dangling.
    module = parseSourceString<ModuleOp>(source, &context);
    if (!module)
      return {};
    auto ops = module->getOps<HWModuleExternOp>();
    // A module without external modules yields a null handle, the same as a parse failure, so
    // callers assert on the result before using it.
    return ops.empty() ? HWModuleExternOp() : *ops.begin();
  }

  /// Dictionary keys of `attrs`, one joined string per entry.
  static std::vector<std::string> keys(ArrayRef<DictionaryAttr> attrs) {
    // An empty dictionary still contributes an empty string, so the result stays aligned with the
    // port positions.
    std::vector<std::string> result;
    for (DictionaryAttr dict : attrs) {
      std::string text;
      for (NamedAttribute entry : dict)
        text += (text.empty() ? "" : ",") + entry.getName().str();
      result.push_back(text);
    }
    return result;
  }

  // Members are destroyed in reverse order, so the context must be declared before `module`: the
  // operations refer to storage that the context owns.
  MLIRContext context;
  OwningOpRef<ModuleOp> module;
};

TEST_F(HWStandIn, PortListAndAttributesFollowModuleOrder) {
  // Outputs and inputs are interleaved on purpose. If ports were grouped by direction, the order
  // and index checks below would fail.
  HWModuleExternOp op = parseModule(
      "hw.module.extern @M(out o0 : i1 {nexil.done}, in i0 : i8 {nexil.go},"
      " in i1 : i4, out o1 : i2 {x.y})");
  ASSERT_TRUE(op);

  SmallVector<PortInfo> ports = op.getPortList();
  ASSERT_EQ(ports.size(), 4u);
  const char *names[] = {"o0", "i0", "i1", "o1"};
  ModulePort::Direction dirs[] = {ModulePort::Output, ModulePort::Input,
                                  ModulePort::Input, ModulePort::Output};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ports[i].name.getValue(), names[i]);
    EXPECT_EQ(ports[i].dir, dirs[i]);
  }
  EXPECT_EQ(ports[1].type, IntegerType::get(&context, 8));
  EXPECT_EQ(static_cast<uint32_t>(ModulePort::Input), 0u);
  EXPECT_EQ(static_cast<uint32_t>(ModulePort::Output), 1u);

  EXPECT_EQ(op.getNumInputPorts(), 2u);
  EXPECT_EQ(op.getNumOutputPorts(), 2u);
  ModuleType type = op.getHWModuleType();
  // These queries map an index within one direction to a position in the full port list. With the
  // order o0, i0, i1, o1, input 0 is port 1 and output 1 is port 3.
  EXPECT_EQ(type.getPortIdForInputId(0), 1u);
  EXPECT_EQ(type.getPortIdForInputId(1), 2u);
  EXPECT_EQ(type.getPortIdForOutputId(0), 0u);
  EXPECT_EQ(type.getPortIdForOutputId(1), 3u);

  // Once one port has attributes, the list has an entry for each port, so i1 appears as an empty
  // dictionary. The input and output lists filter this one and keep its relative order.
  EXPECT_EQ(keys(op.getAllPortAttrs()),
            (std::vector<std::string>{"nexil.done", "nexil.go", "", "x.y"}));
  EXPECT_EQ(keys(op.getAllInputAttrs()),
            (std::vector<std::string>{"nexil.go", ""}));
  EXPECT_EQ(keys(op.getAllOutputAttrs()),
            (std::vector<std::string>{"nexil.done", "x.y"}));
}

TEST_F(HWStandIn, NoPortAttributesGiveEmptyLists) {
  HWModuleExternOp op =
      parseModule("hw.module.extern @M(in a : i1, out b : i1)");
  ASSERT_TRUE(op);
  // With no attributes on any port the lists are empty, not filled with empty dictionaries, so
  // code indexing them by port must check for emptiness first.
  EXPECT_TRUE(op.getAllPortAttrs().empty());
  EXPECT_TRUE(op.getAllInputAttrs().empty());
  EXPECT_TRUE(op.getAllOutputAttrs().empty());
  EXPECT_FALSE(op.getPortList()[0].attrs);
  EXPECT_TRUE(op.getParameters().empty());
}

TEST_F(HWStandIn, UnverifiedModuleAnswersSafely) {
  // A module built without its type, or with a short attribute array, as a
  // verifier running before the module's own may meet it.
  OpBuilder builder(&context);
  // Building from a bare OperationState skips the parser and runs no verifier, which leaves the
  // operation without a module type.
  OperationState state(builder.getUnknownLoc(),
                       HWModuleExternOp::getOperationName());
  // The builder has no insertion point, so the operation belongs to no block and the test has to
  // erase it itself at the end.
  auto op = cast<HWModuleExternOp>(builder.create(state));
  EXPECT_FALSE(op.getHWModuleType());
  EXPECT_TRUE(op.getPortList().empty());
  EXPECT_EQ(op.getNumInputPorts(), 0u);

  ModulePort ports[] = {
      {builder.getStringAttr("a"), builder.getI1Type(), ModulePort::Input},
      {builder.getStringAttr("b"), builder.getI1Type(), ModulePort::Output}};
  op.setModuleType(ModuleType::get(&context, ports));
  // One dictionary is given for two ports. It applies to port 0, and the missing entry for b reads
  // as an empty dictionary, which is also what the output query returns.
  op.setPortAttrsAttr(builder.getArrayAttr({builder.getDictionaryAttr(
      builder.getNamedAttr("nexil.go", builder.getUnitAttr()))}));
  EXPECT_EQ(keys(op.getAllPortAttrs()),
            (std::vector<std::string>{"nexil.go", ""}));
  EXPECT_EQ(keys(op.getAllOutputAttrs()), (std::vector<std::string>{""}));
  op->erase();
}

TEST_F(HWStandIn, ParamDeclAccessors) {
  Builder builder(&context);
  StringAttr name = builder.getStringAttr("W");
  Type i32 = builder.getI32Type();
  // A null value is allowed and declares a parameter with a type but no value.
  auto decl = ParamDeclAttr::get(&context, name, i32, Attribute());
  EXPECT_EQ(decl.getName(), name);
  EXPECT_EQ(decl.getType(), i32);
  EXPECT_FALSE(decl.getValue());

  // A typed value must carry the declared type.
  std::string message;
  // Returning success marks the diagnostic as handled, so it is captured here and not passed on to
  // other handlers.
  ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
    message = diag.str();
    return success();
  });
  // getChecked reports a mismatch through the supplied emitter and returns null, which makes the
  // failure testable. Here a 64-bit value 3 is given to a parameter declared as i32.
  EXPECT_FALSE(ParamDeclAttr::getChecked(
      [&] { return emitError(builder.getUnknownLoc()); }, &context, name, i32,
      Attribute(builder.getI64IntegerAttr(3))));
  EXPECT_EQ(message, "parameter 'W' of type 'i32' has a value of type 'i64'");
}

TEST_F(HWStandIn, EvaluateParametricType) {
  Builder builder(&context);
  Location loc = builder.getUnknownLoc();
  Type i32 = builder.getI32Type();
  // The declared type is taken from the value so that the declaration passes its own type check,
  // even for the string parameter. A null value falls back to i32.
  auto param = [&](StringRef name, Attribute value) -> Attribute {
    return ParamDeclAttr::get(&context, builder.getStringAttr(name),
                              value ? cast<TypedAttr>(value).getType() : i32,
                              value);
  };
  ArrayAttr params = builder.getArrayAttr(
      {param("W", builder.getI32IntegerAttr(8)), param("NONE", {}),
       param("NEG", builder.getI32IntegerAttr(-1)),
       param("S", builder.getStringAttr("x"))});
  auto intOf = [&](StringRef name) -> Type {
    return IntType::get(&context, builder.getStringAttr(name));
  };

  std::vector<std::string> messages;
  ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
    messages.push_back(diag.str());
    return success();
  });

  // Types without parameter references come back unchanged.
  EXPECT_EQ(*evaluateParametricType(loc, params, i32, true), i32);
  // A null parameter list is accepted when the type has no references to resolve.
  EXPECT_EQ(*evaluateParametricType(loc, nullptr, i32, true), i32);
  // W holds 8, so the parametric integer type resolves to i8.
  EXPECT_EQ(*evaluateParametricType(loc, params, intOf("W"), true),
            builder.getIntegerType(8));
  EXPECT_TRUE(messages.empty());

  // The rows cover four separate failures: an undeclared name, a declaration without a value, a
  // negative width and a value that is not an integer.
  struct Case {
    const char *param;
    const char *message;
  } cases[] = {
      {"MISSING", "parameter 'MISSING' used by type '!hw.int<\"MISSING\">' is "
                  "not declared"},
      {"NONE",
       "parameter 'NONE' used by type '!hw.int<\"NONE\">' has no value"},
      {"NEG", "parameter 'NEG' has value -1 : i32, which is not a valid "
              "integer width"},
      {"S", "parameter 'S' used as a width must have an integer value, got "
            "\"x\""},
  };
  for (const Case &c : cases) {
    // Clearing first ties the count to this evaluation, which must report exactly one diagnostic.
    messages.clear();
    EXPECT_TRUE(failed(evaluateParametricType(loc, params, intOf(c.param),
                                              /*emitErrors=*/true)));
    ASSERT_EQ(messages.size(), 1u) << c.param;
    EXPECT_EQ(messages[0], c.message);

    messages.clear();
    // With emitErrors off the evaluation must still fail, but silently, so a caller can probe a
    // type without producing diagnostics.
    EXPECT_TRUE(failed(evaluateParametricType(loc, params, intOf(c.param),
                                              /*emitErrors=*/false)));
    EXPECT_TRUE(messages.empty()) << c.param;
  }
}

} // namespace
