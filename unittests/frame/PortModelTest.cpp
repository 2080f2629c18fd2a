//===- PortModelTest.cpp - Port records and direction packing -------------===//

#include "nexil/PortModel.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinTypes.h"
#include "mlir/IR/MLIRContext.h"
#include "gtest/gtest.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// The numeric value of Output is pinned to 1 because the packed port attribute stores a direction
// as a single bit, where a set bit marks an output.
TEST(PortModel, DirectionFromFlag) {
  EXPECT_EQ(direction::get(false), Input);
  EXPECT_EQ(direction::get(true), Output);
  EXPECT_EQ(static_cast<uint32_t>(Output), 1u);
}

// Expected strings put the highest bit first, so port 0 is the rightmost character. For 2 inputs
// and 1 output, bits 0 and 1 are clear and bit 2 is set, giving "100". The {0, 0} row requires a
// zero-width integer rather than a null attribute.
TEST(PortModel, PackAttribute) {
  MLIRContext context;
  struct Case {
    unsigned long inputs, outputs;
    const char *bits;
  } cases[] = {
      {0, 0, ""}, {3, 0, "000"}, {0, 2, "11"}, {2, 1, "100"}, {1, 2, "110"}};
  for (const Case &c : cases) {
    IntegerAttr attr = direction::packAttribute(&context, c.inputs, c.outputs);
    auto type = cast<IntegerType>(attr.getType());
    EXPECT_TRUE(type.isSignless());
    EXPECT_EQ(type.getWidth(), c.inputs + c.outputs);
    std::string bits;
    // The decrement happens inside the condition, so the unsigned index stops after bit 0 without
    // wrapping, and a zero-width value skips the loop.
    for (unsigned i = type.getWidth(); i-- > 0;)
      bits += attr.getValue()[i] ? '1' : '0';
    EXPECT_EQ(bits, c.bits)
        << c.inputs << " inputs, " << c.outputs << " outputs";
  }
}

TEST(PortModel, PackAttributeWiderThanAWord) {
  MLIRContext context;
  IntegerAttr attr = direction::packAttribute(&context, 40, 40);
  const APInt &bits = attr.getValue();
  ASSERT_EQ(bits.getBitWidth(), 80u);
  // Forty trailing zeros plus forty set bits in an 80-bit value leave only one layout: bits 0 to
  // 39 clear and 40 to 79 set.
  EXPECT_EQ(bits.countr_zero(), 40u);
  EXPECT_EQ(bits.popcount(), 40u);
}

TEST(PortModel, MarkerLookup) {
  MLIRContext context;
  Builder b(&context);
  auto marker = [&](StringRef key) {
    return b.getDictionaryAttr(b.getNamedAttr(key, b.getBoolAttr(true)));
  };
  PortInfo go{b.getStringAttr("go"), b.getI1Type(), Input, marker("go")};
  // A marker matches on its whole, case-sensitive key, so neither "Go" nor the prefix "g" finds
  // "go".
  EXPECT_TRUE(go.hasAttribute("go"));
  EXPECT_FALSE(go.hasAttribute("Go"));
  EXPECT_FALSE(go.hasAttribute("g"));

  PortInfo prefixed{b.getStringAttr("go"), b.getI1Type(), Input,
                    marker("nexil.go")};
  EXPECT_FALSE(prefixed.hasAttribute("go"));

  PortInfo empty{b.getStringAttr("a"), b.getI1Type(), Input,
                 b.getDictionaryAttr({})};
  EXPECT_FALSE(empty.hasAttribute("go"));
  EXPECT_TRUE(empty.getAllIdentifiers().empty());

  // A null dictionary must behave like an empty one in both queries.
  PortInfo null{b.getStringAttr("a"), b.getI1Type(), Input, {}};
  EXPECT_FALSE(null.hasAttribute("go"));
  EXPECT_TRUE(null.getAllIdentifiers().empty());

  PortInfo both{b.getStringAttr("a"), b.getI1Type(), Input,
                b.getDictionaryAttr({b.getNamedAttr("go", b.getUnitAttr()),
                                     b.getNamedAttr("clk", b.getUnitAttr())})};
  SmallVector<StringRef> ids = both.getAllIdentifiers();
  ASSERT_EQ(ids.size(), 2u);
  // A dictionary attribute keeps its entries sorted by name, so "clk" comes first although "go"
  // was supplied first.
  EXPECT_EQ(ids[0], "clk");
  EXPECT_EQ(ids[1], "go");
}

} // namespace
