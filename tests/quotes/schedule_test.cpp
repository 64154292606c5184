// The monthly schedule on values: the months it lists, its columns by product and its rows
// under their masks, from a projection run on the record.

#include <gtest/gtest.h>

#include "core/projection/ProjectionRecord.h"
#include "core/record/ClientRecord.h"
#include "quotes/QuoteSchedule.h"

namespace {

// scheduleMonths clamps the term to 0 to 601: 602, 700 and 32767 give 601, while 0 and -3 give 0.
TEST(QuoteSchedule, MonthsRunToTheTermButNeverPastTheSeries) {
  const std::pair<int, int> cases[] = {{6, 6},     {480, 480}, {601, 601}, {602, 601},
                                       {700, 601}, {0, 0},     {-3, 0},    {32767, 601}};
  for (auto [term, months] : cases) EXPECT_EQ(quotes::scheduleMonths(term), months) << term;
}

// Types E, R and B share the same three columns with widths summing to 5800; U alone has four
// summing to 8000, with a narrower second header.
TEST(QuoteSchedule, ColumnsByProduct) {
  for (const char* type : {"E", "R", "B"}) {
    const auto c = quotes::scheduleColumns(type);
    ASSERT_EQ(c.size(), 3u) << type;
    EXPECT_STREQ(c[0].header, " Month ");
    EXPECT_STREQ(c[1].header, "    Total investment made     ");
    EXPECT_STREQ(c[2].header, "           EMV               ");
    EXPECT_EQ(c[0].width + c[1].width + c[2].width, 5800);
  }
  const auto u = quotes::scheduleColumns("U");
  ASSERT_EQ(u.size(), 4u);
  EXPECT_STREQ(u[1].header, "    Total investment made  ");
  EXPECT_STREQ(u[2].header, "    Capital growth     ");
  EXPECT_STREQ(u[3].header, "   +Re-invested Divs.  ");
  EXPECT_EQ(u[0].width + u[1].width + u[2].width + u[3].width, 8000);
}

TEST(QuoteSchedule, RowsShowTheSeriesUnderTheirMasks) {
  record::ClientRecord rec;
  rec.set("TYPEINVEST", std::string("E"));
  rec.set("REGULARPAYMENT", 1000.0);
  rec.set("TERM", 6.0);
  rec.set("GROWTHRATE", 12.0);
  rec.set("EAPremCom", 3.0);
  rec.set("EIAF", 100.0);
  rec.set("EAComPortVal", 0.5);
  // The projection fills the series on the record that scheduleRow reads from.
  projection::InvestProjection(rec);
  using Row = std::vector<std::string>;
  // The month has no padding; money has a space as thousands separator and two decimals, padded on
  // the left.
  EXPECT_EQ(quotes::scheduleRow(rec, "E", 1), (Row{"1", "   1 000.00", "    545.17"}));
  EXPECT_EQ(quotes::scheduleRow(rec, "E", 6), (Row{"6", "   6 000.00", "   5 717.33"}));

  // A unit trust's third column; a value below 1 shows no digit before the point.
  rec.set("TYPEINVEST", std::string("U"));
  rec.set("TERM", 120.0);
  projection::InvestProjection(rec);
  const Row u = quotes::scheduleRow(rec, "U", 120);
  ASSERT_EQ(u.size(), 4u);
  EXPECT_EQ(u[0], "120");
  // Index 1 is the value that month 1's row shows, so zeroing it changes that row's EMV column.
  rec.set("ProjValueSeries", 1, tv::Variant(0.0));
  EXPECT_EQ(quotes::scheduleRow(rec, "E", 1)[2], "    .00");
}

}  // namespace
