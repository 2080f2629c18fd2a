//===- StatefulCellsTest.cpp - Ports of the stateful cells ----------------===//
//
// The port lists and markers that the register, memories, pipelined and
// floating-point cells answer through CellInterface, their builders, and the
// FloatingPointOpInterface answers of the IEEE 754 cells.
//
//===----------------------------------------------------------------------===//

#include "nexil/StatefulCells.h"
#include "NexilTest.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// These tests build registers, memories, pipelined and floating-point cells and compare what
// CellInterface reports about them: names, directions, markers and the interface ports filtered by
// those markers. Ports are results, so a port's index is its result number, and in memories the
// number of address ports shifts every later index. Well-formed cells come from the typed
// builders, while malformed ones are assembled through OperationState to show that queries stay
// within the results that exist. The adaptor test checks properties without any operation, and the
// IEEE 754 cells share one templated check.
class StatefulCellsTest : public NexilTest {
protected:
  /// The marker keys of every port of `cell`, one entry per port ("" for a
  /// port with an empty dictionary).
  static SmallVector<std::string> markersOf(CellInterface cell) {
    SmallVector<std::string> markers;
    for (const PortInfo &port : cell.getPortInfo()) {
      // Keys are joined without a separator, which is readable as long as a port has at most one
      // marker, as in the tables compared here.
      std::string keys;
      for (StringRef key : port.getAllIdentifiers())
        keys += key.str();
      markers.push_back(keys);
    }
    return markers;
  }
};

using Names = SmallVector<StringRef>;
using Markers = SmallVector<std::string>;

TEST_F(StatefulCellsTest, RegisterBuilders) {
  // An integer argument selects the width overload: 8 becomes i8 for both in and out, while
  // write_en, clk, reset and done stay i1.
  auto byWidth = RegisterOp::create(builder, loc, "r", 8);
  Type i8 = builder.getI8Type(), i1 = builder.getI1Type();
  EXPECT_EQ(SmallVector<Type>(byWidth->getResultTypes()),
            (SmallVector<Type>{i8, i1, i1, i1, i8, i1}));
  EXPECT_EQ(byWidth.getSymName(), "r");

  Type f32 = builder.getF32Type();
  // The type overload takes the element type as given, so a register can hold a non-integer such
  // as f32.
  auto byType = RegisterOp::create(builder, loc, "f", f32);
  EXPECT_EQ(SmallVector<Type>(byType->getResultTypes()),
            (SmallVector<Type>{f32, i1, i1, i1, f32, i1}));
}

TEST_F(StatefulCellsTest, RegisterPorts) {
  auto reg = RegisterOp::create(builder, loc, "r", 32);
  auto cell = cast<CellInterface>(reg.getOperation());
  EXPECT_EQ(cell.instanceName(), "r");
  EXPECT_FALSE(cell.isCombinational());
  EXPECT_FALSE(reg->hasTrait<Combinational>());

  SmallVector<PortInfo> ports = cell.getPortInfo();
  // Fatal because the checks below index the records up to entry 4.
  ASSERT_EQ(ports.size(), 6u);
  EXPECT_EQ(ports[0].name.getValue(), "in");
  EXPECT_EQ(ports[4].direction, Output);
  EXPECT_EQ(ports[4].type, builder.getI32Type());
  // The markers are keyed by role rather than port name: write_en carries go, and the data ports
  // in and out carry nothing.
  EXPECT_EQ(markersOf(cell), (Markers{"", "go", "clk", "reset", "", "done"}));
  // Markers are 1 : i1 and unmarked ports carry an empty, not a null,
  // dictionary.
  EXPECT_EQ(ports[1].attributes.get("go"), builder.getBoolAttr(true));
  ASSERT_TRUE(ports[0].attributes);
  EXPECT_TRUE(ports[0].attributes.empty());

  // The input list covers the marked control ports as well as the data port; filterInterfacePorts
  // below narrows it to the marked ones, which drops in.
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()),
            (Names{"in", "write_en", "clk", "reset"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out", "done"}));
  // Interface ports come in result order, not in marker order.
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)),
            (Names{"write_en", "clk", "reset"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Output)), (Names{"done"}));

  // The go port is result 1 and the done port the last result.
  EXPECT_EQ(cell.portIndex(reg.getWriteEn()), 1u);
  EXPECT_EQ(cell.portIndex(reg.getDone()), 5u);
}

TEST_F(StatefulCellsTest, RegisterWithWrongResultCount) {
  // An unverified register keeps its six-entry lists; the queries stay
  // within its results.
  OperationState state(loc, RegisterOp::getOperationName());
  // Filling in the state by hand bypasses the typed builders, which would add all six results.
  state.addAttribute("sym_name", builder.getStringAttr("r"));
  state.addTypes({builder.getI32Type(), builder.getI1Type()});
  auto reg = cast<RegisterOp>(builder.create(state));
  auto cell = cast<CellInterface>(reg.getOperation());
  EXPECT_EQ(reg.portNames().size(), 6u);
  EXPECT_EQ(cell.getPortInfo().size(), 2u);
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"in", "write_en"}));
  // The output entries out and done sit at positions 4 and 5, past the two results, so there is no
  // value to return for them.
  EXPECT_TRUE(cell.getOutputPorts().empty());
}

TEST_F(StatefulCellsTest, MemoryPorts) {
  // The arguments after the name are the data width, the dimension sizes and the address widths.
  // Address widths 2 and 3 give i2 and i3 address ports; five fixed ports follow, which makes
  // seven results.
  auto mem = MemoryOp::create(builder, loc, "m", 32, {4, 8}, {2, 3});
  EXPECT_EQ(mem.getWidth(), 32u);
  EXPECT_EQ(mem.getSizes(), builder.getI64ArrayAttr({4, 8}));
  EXPECT_EQ(mem.getAddrSizes(), builder.getI64ArrayAttr({2, 3}));
  Type i1 = builder.getI1Type(), i32 = builder.getI32Type();
  EXPECT_EQ(
      SmallVector<Type>(mem->getResultTypes()),
      (SmallVector<Type>{builder.getIntegerType(2), builder.getIntegerType(3),
                         i32, i1, i1, i32, i1}));

  auto cell = cast<CellInterface>(mem.getOperation());
  EXPECT_FALSE(cell.isCombinational());
  EXPECT_FALSE(mem->hasTrait<Combinational>());
  EXPECT_EQ(mem.portNames(), (Names{"addr0", "addr1", "write_data", "write_en",
                                    "clk", "read_data", "done"}));
  // Compared with the register there is no reset port, so the marked inputs are write_en and clk
  // alone.
  EXPECT_EQ(markersOf(cell), (Markers{"", "", "", "go", "clk", "", "done"}));
  EXPECT_EQ(cell.portDictionaryAttr(mem.writeEn()).get("go"),
            builder.getBoolAttr(true));
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()),
            (Names{"addr0", "addr1", "write_data", "write_en", "clk"}));
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"read_data", "done"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)),
            (Names{"write_en", "clk"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Output)), (Names{"done"}));

  // The port accessors follow the address ports.
  EXPECT_EQ(mem.writeData(), mem->getResult(2));
  EXPECT_EQ(mem.writeEn(), mem->getResult(3));
  EXPECT_EQ(mem.addrPorts().size(), 2u);

  // Ten dimensions: the names count on without leading zeros.
  auto wide =
      MemoryOp::create(builder, loc, "w", 8, SmallVector<int64_t>(11, 2),
                       SmallVector<int64_t>(11, 1));
  // Eleven dimensions are built so that both the last one-digit and the first two-digit name can
  // be checked.
  EXPECT_EQ(wide.portNames()[9], "addr9");
  EXPECT_EQ(wide.portNames()[10], "addr10");

  // No dimension: write_data is result 0.
  auto flat = MemoryOp::create(builder, loc, "f", 8, {}, {});
  // Without address ports the offset of the fixed ports is zero, and the address range is empty
  // instead of an error.
  EXPECT_EQ(flat.writeData(), flat->getResult(0));
  EXPECT_TRUE(flat.addrPorts().empty());
}

TEST_F(StatefulCellsTest, MemoryAdaptorChecksWidth) {
  // The adaptor asks for the properties in slot order, then for a 64-bit
  // signless width.
  std::vector<std::string> messages;
  // Messages are collected in a list because verify runs several times below; their order in the
  // final comparison is the order of those runs.
  ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
    messages.push_back(diag.str());
    return success();
  });
  // Every property starts out null. Verification stops at the first missing one, so the first run
  // yields a single message, about addrSizes.
  MemoryOp::Properties props;
  EXPECT_TRUE(
      failed(MemoryOpAdaptor(ValueRange(), nullptr, props).verify(loc)));
  // Empty arrays are enough here: the adaptor needs the attributes to be present and accepts them
  // without any dimension.
  props.addrSizes = props.sizes = builder.getArrayAttr({});
  props.sym_name = builder.getStringAttr("m");
  // An i32 width passes the presence check but fails the type constraint, which produces the
  // second message.
  props.width = builder.getI32IntegerAttr(8);
  EXPECT_TRUE(
      failed(MemoryOpAdaptor(ValueRange(), nullptr, props).verify(loc)));
  // The same value as i64 is accepted and adds no message, which is why the list below holds two
  // entries for three runs.
  props.width = builder.getI64IntegerAttr(8);
  EXPECT_TRUE(
      succeeded(MemoryOpAdaptor(ValueRange(), nullptr, props).verify(loc)));
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "'nexil.memory' op requires attribute 'addrSizes'",
                "'nexil.memory' op attribute 'width' failed to satisfy "
                "constraint: 64-bit signless integer attribute"}));
}

TEST_F(StatefulCellsTest, SeqMemoryPorts) {
  // One dimension with a 4-bit address gives an i4 port followed by seven fixed ports, eight
  // results in all.
  auto mem = SeqMemoryOp::create(builder, loc, "s", 8, {16}, {4});
  Type i1 = builder.getI1Type(), i8 = builder.getI8Type();
  EXPECT_EQ(SmallVector<Type>(mem->getResultTypes()),
            (SmallVector<Type>{builder.getIntegerType(4), i1, i1, i1, i1, i8,
                               i8, i1}));
  auto cell = cast<CellInterface>(mem.getOperation());
  EXPECT_EQ(mem.portNames(),
            (Names{"addr0", "clk", "reset", "content_en", "write_en",
                   "write_data", "read_data", "done"}));
  // Index-typed markers; the go marker sits on content_en and holds 2, and
  // write_en carries none.
  EXPECT_EQ(markersOf(cell),
            (Markers{"", "clk", "reset", "go", "", "", "", "done"}));
  SmallVector<PortInfo> ports = cell.getPortInfo();
  // Attribute equality includes the type, so an index 1 differs from the 1 : i1 that the plain
  // memory uses. Code reading these markers must not assume one attribute type across the cells.
  EXPECT_EQ(ports[3].attributes.get("go"), builder.getIndexAttr(2));
  EXPECT_EQ(ports[1].attributes.get("clk"), builder.getIndexAttr(1));
  EXPECT_EQ(ports[7].attributes.get("done"), builder.getIndexAttr(1));
  // write_en is missing because filtering goes by markers, not by names; in the plain memory the
  // same port carries go and is listed.
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)),
            (Names{"clk", "reset", "content_en"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Output)), (Names{"done"}));
}

TEST_F(StatefulCellsTest, MemoryWithMoreAddressSizesThanResults) {
  // addrSizes promises three address ports but only two results exist: the
  // port lists are longer than the results and every query stays within
  // them.
  OperationState state(loc, MemoryOp::getOperationName());
  state.addAttribute("sym_name", builder.getStringAttr("m"));
  state.addAttribute("width", builder.getI64IntegerAttr(8));
  state.addAttribute("sizes", builder.getI64ArrayAttr({4}));
  // The names follow addrSizes, not sizes: three address entries plus five fixed ones give the
  // eight names checked below, although sizes lists one dimension.
  state.addAttribute("addrSizes", builder.getI64ArrayAttr({2, 2, 2}));
  state.addTypes({builder.getIntegerType(2), builder.getIntegerType(2)});
  auto mem = cast<MemoryOp>(builder.create(state));
  auto cell = cast<CellInterface>(mem.getOperation());

  EXPECT_EQ(mem.portNames().size(), 8u);
  EXPECT_EQ(cell.getPortInfo().size(), 2u);
  EXPECT_EQ(namesOf(cell, cell.getInputPorts()), (Names{"addr0", "addr1"}));
  // The two results that exist both map to address entries, which have no marker. The marked
  // entries begin at index 4, write_en, beyond the results.
  EXPECT_TRUE(cell.filterInterfacePorts(Input).empty());
  EXPECT_TRUE(cell.getOutputPorts().empty());
  // The ports beyond the results are absent, not read past the end.
  EXPECT_FALSE(mem.writeData());
  EXPECT_FALSE(mem.writeEn());
  // The count is cut from the promised three to the two results present.
  EXPECT_EQ(mem.addrPorts().size(), 2u);
}

TEST_F(StatefulCellsTest, MemoryWithFewerAddressSizesThanResults) {
  // sizes has one dimension, addrSizes none: the lists are one entry short
  // of the six results, and the last result is described by no entry.
  OperationState state(loc, MemoryOp::getOperationName());
  state.addAttribute("sym_name", builder.getStringAttr("m"));
  state.addAttribute("width", builder.getI64IntegerAttr(8));
  state.addAttribute("sizes", builder.getI64ArrayAttr({4}));
  // With no address entry the five fixed ports start at 0: write_data, write_en, clk, read_data,
  // done.
  state.addAttribute("addrSizes", builder.getI64ArrayAttr({}));
  // All six results are i8, even where a control port would be i1; the names and markers do not
  // depend on the types.
  state.addTypes(SmallVector<Type>(6, builder.getI8Type()));
  auto mem = cast<MemoryOp>(builder.create(state));
  auto cell = cast<CellInterface>(mem.getOperation());

  SmallVector<PortInfo> ports = cell.getPortInfo();
  ASSERT_EQ(ports.size(), 6u);
  // The name done lands on result 4 and not on the last result, since entries are matched from the
  // front.
  EXPECT_EQ(ports[4].name.getValue(), "done");
  // Result 5 still gets a record, but with a null dictionary. Code that walks the records of an
  // unverified cell has to allow for that.
  EXPECT_FALSE(ports[5].attributes);
  EXPECT_EQ(mem.writeData(), mem->getResult(0));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Output)), (Names{"done"}));
  // The two outputs are read_data and done; the undescribed result 5 is not counted as one.
  EXPECT_EQ(cell.getOutputPorts().size(), 2u);
}

TEST_F(StatefulCellsTest, MemoryWithoutProperties) {
  // Before verification the properties may be missing altogether; the port
  // lists then hold the fixed ports only.
  OperationState state(loc, SeqMemoryOp::getOperationName());
  // With addrSizes absent, no address entry is produced, so this lone i1 is matched with the first
  // fixed port, clk.
  state.addTypes({builder.getI1Type()});
  auto mem = cast<SeqMemoryOp>(builder.create(state));
  auto cell = cast<CellInterface>(mem.getOperation());
  EXPECT_EQ(mem.portNames().size(), 7u);
  // A missing symbol name answers as an empty string, so the query can be used before
  // verification.
  EXPECT_EQ(cell.instanceName(), "");
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)), (Names{"clk"}));
}

TEST_F(StatefulCellsTest, PipelinedPorts) {
  Type i1 = builder.getI1Type(), i32 = builder.getI32Type();
  // The layout is clk, reset and go, then two operands, the result at index 5 and done. The same
  // types serve all three pipelined cells below.
  SmallVector<Type> types{i1, i1, i1, i32, i32, i32, i1};
  auto mult = MultPipeLibOp::create(builder, loc, "mul0", types);
  EXPECT_EQ(mult.getSymName(), "mul0");
  EXPECT_EQ(SmallVector<Type>(mult->getResultTypes()), types);
  EXPECT_FALSE(mult->hasTrait<Combinational>());

  auto cell = cast<CellInterface>(mult.getOperation());
  EXPECT_FALSE(cell.isCombinational());
  EXPECT_EQ(markersOf(cell),
            (Markers{"clk", "reset", "go", "", "", "", "done"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Input)),
            (Names{"clk", "reset", "go"}));
  EXPECT_EQ(namesOf(cell, cell.filterInterfacePorts(Output)), (Names{"done"}));
  // The result port carries no marker, so it is an output here but absent from the interface
  // outputs above.
  EXPECT_EQ(namesOf(cell, cell.getOutputPorts()), (Names{"out", "done"}));

  auto remu = RemUPipeLibOp::create(builder, loc, "r", types);
  auto remCell = cast<CellInterface>(remu.getOperation());
  // Result 5 is fetched by number; its name depends on the cell: out for the multiplier,
  // out_remainder or out_quotient for the dividers.
  PortInfo out = remCell.portInfo(remu->getResult(5));
  EXPECT_EQ(out.name.getValue(), "out_remainder");
  EXPECT_EQ(out.direction, Output);
  EXPECT_EQ(out.type, i32);
  // The null test comes first because an empty dictionary, not a missing one, is expected on an
  // unmarked port.
  EXPECT_TRUE(out.attributes && out.attributes.empty());
  EXPECT_EQ(DivSPipeLibOp::create(builder, loc, "d", types).portNames()[5],
            "out_quotient");
}

/// The FloatingPointOpInterface answers and the port markers of one IEEE
/// 754 cell class.
template <typename Op>
static void expectIEEE754Cell(OpBuilder &builder, Location loc,
                              StringRef libraryName, unsigned numPorts) {
  // Both answers are asked of the class, without an operation.
  EXPECT_EQ(Op::getNexilLibraryName(), libraryName.str());
  EXPECT_EQ(Op::getFloatingPointStandard(), FloatingPointStandard::IEEE754);

  // Every port is i1 whatever the cell would really use. The builder does not check types, and
  // just the number of results matters for the queries below.
  SmallVector<Type> types(numPorts, builder.getI1Type());
  auto op = Op::create(builder, loc, "fp", types);
  auto cell = cast<CellInterface>(op.getOperation());
  EXPECT_FALSE(cell.isCombinational());
  ASSERT_TRUE(isa<FloatingPointOpInterface>(op.getOperation()));
  // The names and attributes must agree in length with the result count, since entries are matched
  // to results by index.
  EXPECT_EQ(op.portNames().size(), numPorts);
  EXPECT_EQ(op.portAttributes().size(), numPorts);
  SmallVector<StringRef> inputs, outputs;
  // The loops repeat what namesOf does because that helper is a protected member of the fixture,
  // out of reach for a free function.
  for (Value port : cell.filterInterfacePorts(Input))
    inputs.push_back(cell.portName(port));
  for (Value port : cell.filterInterfacePorts(Output))
    outputs.push_back(cell.portName(port));
  EXPECT_EQ(inputs, (SmallVector<StringRef>{"clk", "reset", "go"}));
  EXPECT_EQ(outputs, (SmallVector<StringRef>{"done"}));
  // Checking the last result ties numPorts to the table: a wrong count would put another name, or
  // none, in that place.
  EXPECT_EQ(cell.portName(op->getResult(numPorts - 1)), "done");
}

TEST_F(StatefulCellsTest, IEEE754Cells) {
  // The last argument counts all ports, controls and done included; for the adder that is the
  // eleven names listed in the next test.
  expectIEEE754Cell<AddFOpIEEE754>(builder, loc, "std_addFN", 11);
  expectIEEE754Cell<MulFOpIEEE754>(builder, loc, "std_mulFN", 10);
  expectIEEE754Cell<CompareFOpIEEE754>(builder, loc, "std_compareFN", 12);
  expectIEEE754Cell<FpToIntOpIEEE754>(builder, loc, "std_fpToInt", 7);
  expectIEEE754Cell<IntToFpOpIEEE754>(builder, loc, "std_intToFp", 7);
  expectIEEE754Cell<DivSqrtOpIEEE754>(builder, loc, "std_divSqrtFN", 11);

  // The conversion cells carry the Combinational trait while answering
  // false to isCombinational; the other four carry no such trait.
  EXPECT_TRUE(FpToIntOpIEEE754::hasTrait<Combinational>());
  EXPECT_TRUE(IntToFpOpIEEE754::hasTrait<Combinational>());
  EXPECT_FALSE(AddFOpIEEE754::hasTrait<Combinational>());
  EXPECT_FALSE(DivSqrtOpIEEE754::hasTrait<Combinational>());
  EXPECT_FALSE(MultPipeLibOp::hasTrait<Combinational>());
  EXPECT_FALSE(RegisterOp::hasTrait<Combinational>());
}

TEST_F(StatefulCellsTest, IEEE754PortDictionaries) {
  Type i1 = builder.getI1Type(), i32 = builder.getI32Type();
  // Realistic types are used here: i3 for the rounding mode and i5 for the exception flags, in the
  // same order as the eleven names below.
  auto add = AddFOpIEEE754::create(builder, loc, "a",
                                   {i1, i1, i1, i1, i1, i32, i32,
                                    builder.getIntegerType(3), i32,
                                    builder.getIntegerType(5), i1});
  auto cell = cast<CellInterface>(add.getOperation());
  EXPECT_EQ(add.portNames(),
            (Names{"clk", "reset", "go", "control", "subOp", "left", "right",
                   "roundingMode", "out", "exceptionalFlags", "done"}));
  // exceptionalFlags is an output without a marker, so like out it has an empty dictionary and is
  // no interface port.
  DictionaryAttr flags = cell.portDictionaryAttr(add.getExceptionalFlags());
  EXPECT_TRUE(flags && flags.empty());
  // The marker is a boolean 1 : i1, as on the register, and not an index as on the sequential
  // memory.
  EXPECT_EQ(cell.portDictionaryAttr(add.getDone()).get("done"),
            builder.getBoolAttr(true));
  EXPECT_EQ(cell.direction(add.getOut()), Output);
  EXPECT_EQ(cell.direction(add.getRoundingMode()), Input);
}

} // namespace
