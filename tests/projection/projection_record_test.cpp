#include <gtest/gtest.h>

#include <cmath>

#include "core/projection/ProjectionRecord.h"

// The record adapters read the inputs and earlier results by name and write everything back.
TEST(ProjectionOnRecord, QuoteReadsInputsAndWritesResultsBack) {
  record::ClientRecord rec;
  rec.set("TYPEINVEST", "R");
  rec.set("LUMPSUM", 100000.0);
  rec.set("TERM", 12.0);
  rec.set("GROWTHRATE", 12.0);
  rec.set("LumpSumPort", 30.0);
  rec.set("AllocationPer", 100.0);
  rec.set("AnnuityPer", 10.0);
  rec.set("ProjNoInput", int16_t{1});
  rec.set("UTFundValue", 5.0);
  rec.set("ProjValueSeries", 482, 9.0);

  projection::InvestProjection(rec);

  EXPECT_EQ(std::llround(rec.num("ProjFinalValue") * 100), 11268250);
  EXPECT_EQ(std::llround(rec.num("RALumpSumPortion") * 100), 3380475);
  EXPECT_EQ(std::llround(rec.num("RAMonthlyAnnuity") * 100), 65731);
  EXPECT_DOUBLE_EQ(rec.get("ProjValueSeries", 12).toDouble(), rec.num("ProjFundValue"));
  EXPECT_EQ(rec.get("ProjPaidSeries", 1).toDouble(), 100000);
  EXPECT_EQ(rec.get("ProjValueSeries", 482).toDouble(), 9);
  EXPECT_EQ(rec.num("ProjNoInput"), 1);
  EXPECT_EQ(rec.num("UTFundValue"), 5);

  // The chart's run on a stored term of 25 months keeps the two year ends.
  rec.set("TERM", 25.0);
  projection::EMVProjection(rec);
  EXPECT_GT(rec.get("ProjValueSeries", 1).toDouble(), rec.get("ProjValueSeries", 0).toDouble());
  EXPECT_EQ(rec.get("ProjValueSeries", 2).toDouble(), 0);
}
