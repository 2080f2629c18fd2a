//===- InvocationsTest.cpp - Go and done ports of invoked cells -----------===//

#include "NexilTest.h"
#include "nexil/Design.h"

#include "mlir/Parser/Parser.h"

using namespace mlir;
using namespace orvex::nexil;

namespace {

// Checks which result of an invoked cell is its go value and which is its done value. Each test
// parses a design, collects the invocations in text order and compares the answers with results of
// the cell picked by position. That cell is reached through the first port the invocation
// connects, so a compared invocation must list a port of its own cell first. Registers, memories
// and pipelined primitives answer from their fixed layout, instances and primitives from the
// markers of their definition.
class InvocationTest : public NexilTest {
protected:
  /// Parses `text` without verifying it and returns its invocations.
  SmallVector<InvokeOp> parseInvocations(StringRef text) {
    // Unverified: some invocations here are invalid on purpose.
    parsed = parseSourceString<ModuleOp>(
        text, ParserConfig(&context, /*verifyAfterParse=*/false));
    SmallVector<InvokeOp> invocations;
    // Text that fails to parse gives an empty list, so the size assertion in the test fails before
    // anything is indexed.
    if (parsed)
      parsed->walk([&](InvokeOp op) { invocations.push_back(op); });
    return invocations;
  }

  // Owns the module behind the returned invocations; another call to parseInvocations replaces it
  // and invalidates them.
  OwningOpRef<ModuleOp> parsed;
};

TEST_F(InvocationTest, FixedCellsAnswerTheirGoAndDonePorts) {
  SmallVector<InvokeOp> invocations = parseInvocations(R"mlir(
    nexil.component @main(%x: i32, %go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%done: i1 {done}) {
      %r.in, %r.write_en, %r.clk, %r.reset, %r.out, %r.done = nexil.register @r : i32, i1, i1, i1, i32, i1
      %m.addr0, %m.addr1, %m.write_data, %m.write_en, %m.clk, %m.read_data, %m.done = nexil.memory @m <[4, 4] x 32> [2, 2] : i2, i2, i32, i1, i1, i32, i1
      %p.clk, %p.reset, %p.go, %p.left, %p.right, %p.out, %p.done = nexil.std_divu_pipe @p : i1, i1, i1, i32, i32, i32, i1
      %a.left, %a.right, %a.out = nexil.std_add @a : i32, i32, i32
      "nexil.wires"() ({
      ^bb0:
      }) : () -> ()
      nexil.control {
        nexil.seq {
          nexil.invoke @r(%r.in = %x) -> (i32)
          nexil.invoke @m(%m.write_data = %x) -> (i32)
          nexil.invoke @p(%p.left = %x) -> (i32)
          nexil.invoke @a(%a.left = %x) -> (i32)
          nexil.invoke @missing(%a.left = %x) -> (i32)
        }
      }
    }
  )mlir");
  ASSERT_EQ(invocations.size(), 5u);
  // The first port must be a result of a cell. A component argument has no defining operation and
  // would give null here.
  auto cellOf = [&](InvokeOp op) {
    return op.getPorts().front().getDefiningOp();
  };
  Operation *r = cellOf(invocations[0]);
  // A register has no port called go, so its write_en, result 1, takes that role; done is the last
  // of six results.
  EXPECT_EQ(invocations[0].getInstGoValue(), r->getResult(1));
  EXPECT_EQ(invocations[0].getInstDoneValue(), r->getResult(5));
  Operation *m = cellOf(invocations[1]);
  // The two addresses and write_data come first, which puts write_en at result 3 and done at
  // result 6.
  EXPECT_EQ(invocations[1].getInstGoValue(), m->getResult(3));
  EXPECT_EQ(invocations[1].getInstDoneValue(), m->getResult(6));
  Operation *p = cellOf(invocations[2]);
  // The pipelined divider has a go port of its own, result 2 after clk and reset.
  EXPECT_EQ(invocations[2].getInstGoValue(), p->getResult(2));
  EXPECT_EQ(invocations[2].getInstDoneValue(), p->getResult(6));
  // Cells of other kinds and missing cells have neither.
  for (InvokeOp op : {invocations[3], invocations[4]}) {
    // @a exists but is an adder without go or done. @missing names no cell, even though the port
    // it connects belongs to @a.
    EXPECT_FALSE(op.getInstGoValue());
    EXPECT_FALSE(op.getInstDoneValue());
  }
}

TEST_F(InvocationTest, MarkedCellsAnswerTheLastMarkedPort) {
  SmallVector<InvokeOp> invocations = parseInvocations(R"mlir(
    nexil.component @Sub(%go: i1 {go}, %clk: i1 {clk}, %reset: i1 {reset})
                         -> (%done: i1 {done}) {
      nexil.wires { nexil.assign %done = %go : i1 }
      nexil.control {}
    }
    hw.module.extern @Ext(out done : i1 {nexil.done}, in x : i8,
                          in start : i1 {a.first, nexil.go})
    nexil.component @main(%x: i8, %go: i1 {go}, %clk: i1 {clk},
                          %reset: i1 {reset}) -> (%done: i1 {done}) {
      %s.go, %s.clk, %s.reset, %s.done = nexil.instance @s of @Sub : i1, i1, i1, i1
      %e.done, %e.x, %e.start = nexil.primitive @e of @Ext : i1, i8, i1
      %m.go = nexil.instance @m of @Missing : i1
      nexil.wires {}
      nexil.control {
        nexil.seq {
          nexil.invoke @s(%s.go = %go) -> (i1)
          nexil.invoke @e(%e.x = %x) -> (i8)
          nexil.invoke @m(%m.go = %go) -> (i1)
        }
      }
    }
  )mlir");
  ASSERT_EQ(invocations.size(), 3u);
  Operation *s = invocations[0].getPorts().front().getDefiningOp();
  // Sub's ports are go, clk, reset and done, so the markers lead to results 0 and 3.
  EXPECT_EQ(invocations[0].getInstGoValue(), s->getResult(0));
  EXPECT_EQ(invocations[0].getInstDoneValue(), s->getResult(3));
  // The primitive's ports follow the module's port list; its go marker is
  // found behind another entry of the port's dictionary.
  Operation *e = invocations[1].getPorts().front().getDefiningOp();
  // The port is called `start`, so only its marker can identify it as go.
  EXPECT_EQ(invocations[1].getInstGoValue(), e->getResult(2));
  EXPECT_EQ(invocations[1].getInstDoneValue(), e->getResult(0));
  // Without a definition there is nothing to answer from.
  EXPECT_FALSE(invocations[2].getInstGoValue());
  // The result is written %m.go in the text, but that name alone does not make it a go port.
  EXPECT_FALSE(invocations[2].getInstDoneValue());
}

} // namespace
