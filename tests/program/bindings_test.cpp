// Every number box of every window the program registers, against the record member a value
// written into it lands in: the member must hold every value the box takes, digit for digit, or
// the box shows one figure while the record, the client file and the report keep another. The
// pairs are found by writing a value into each box and looking for it in the record, so a box
// joined to its member in any way is found.

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "platform/ui/Boxes.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;
using record::ValueType;

// What a box takes: digits before the point (its own limit or its range's), and decimals.
struct Capacity {
  bool unlimited = false;  // no digit limit and no range
  int whole = 0;
  int decimals = 0;
  double largest = 0;  // the largest magnitude it takes
};

int wholeDigitsOf(double magnitude) {
  int digits = 1;
  for (double v = std::floor(magnitude); v >= 10; v = std::floor(v / 10)) ++digits;
  return digits;
}

Capacity capacityOf(const ui::NumberBox& box) {
  Capacity c;
  c.decimals = box.decimals();
  const double rangeLargest =
      box.hasRange() ? std::max(std::fabs(box.minimum()), std::fabs(box.maximum())) : 0;
  if (box.digits() > 0) c.whole = box.digits();
  if (box.hasRange() && (c.whole == 0 || wholeDigitsOf(rangeLargest) < c.whole))
    c.whole = wholeDigitsOf(rangeLargest);
  c.unlimited = c.whole == 0;
  const double byDigits = std::pow(10.0, c.whole) - std::pow(10.0, -c.decimals);
  c.largest = box.hasRange() && rangeLargest < byDigits ? rangeLargest : byDigits;
  return c;
}

// Why a member of that type cannot hold every value the box takes; empty when it can.
std::string shortfall(ValueType type, const Capacity& c) {
  const std::string takes = c.unlimited
                                ? "any number of digits"
                                : std::to_string(c.whole) + " digits before the point and " +
                                      std::to_string(c.decimals) + " after it";
  switch (type) {
    case ValueType::Single:
      if (c.unlimited || c.whole + c.decimals > 7)
        return "a single holds 7 significant digits, the box takes " + takes;
      return "";
    case ValueType::Int16:
    case ValueType::Int32: {
      const double top = type == ValueType::Int16 ? 32767.0 : 2147483647.0;
      if (c.decimals > 0) return "a whole number holds no decimals, the box takes " + takes;
      if (c.unlimited || c.largest > top)
        return "the whole number overflows, the box takes " + takes;
      return "";
    }
    default:
      return "";
  }
}

const char* typeName(ValueType type) {
  switch (type) {
    case ValueType::Int16:
      return "16-bit whole number";
    case ValueType::Int32:
      return "32-bit whole number";
    case ValueType::Single:
      return "single";
    case ValueType::Double:
      return "double";
    case ValueType::Text:
      return "text";
    default:
      return "variant";
  }
}

// A value the box takes with as many significant digits as it has (9 before the point where it
// has no limit), inside its range: 12 345 678.91 for nine digits and two decimals.
double probeFor(const ui::NumberBox& box, const Capacity& c) {
  const int whole = c.unlimited ? 9 : c.whole;
  const std::string digits = "1234567891234567";
  const double scale = std::pow(10.0, c.decimals);
  double v =
      std::stod(digits.substr(0, std::min<size_t>(whole + c.decimals, digits.size()))) / scale;
  if (box.hasRange()) {
    while (v > box.maximum() && v >= 1) v = std::round(v / 10 * scale) / scale;
    if (v < box.minimum() || v > box.maximum())
      v = std::round((box.minimum() + (box.maximum() - box.minimum()) / 3) * scale) / scale;
  }
  return v;
}

// The record's scalar members and policy lists as they stand.
struct Held {
  std::string member;
  int index;  // the policy's record number; -1 for a scalar
  tv::Variant value;
};

std::vector<Held> snapshot(const record::ClientRecord& rec) {
  std::vector<Held> s;
  for (const record::MemberInfo& m : record::allMembers()) {
    if (m.shape == record::Shape::Scalar) {
      s.push_back({m.name, -1, rec.get(m.name)});
    } else if (m.shape == record::Shape::PolicyList) {
      for (int i = 0; i <= rec.policyUpper(); ++i) s.push_back({m.name, i, rec.policy(m.name, i)});
    }
  }
  return s;
}

void restore(record::ClientRecord& rec, const std::vector<Held>& held) {
  for (const Held& h : held) {
    if (h.index < 0)
      rec.set(h.member, h.value);
    else
      rec.setPolicy(h.member, h.index, h.value);
  }
}

struct Pair {
  std::string window, box, member;
  ValueType type;
  Capacity capacity;
  double probe;
  double kept;
};

class Bindings : public ProgramTest {};

TEST_F(Bindings, EveryMemberHoldsEveryValueItsBoxTakes) {
  std::vector<Pair> pairs;
  QStringList failures;
  for (const QString& name : windows().registered()) {
    ui::ChildWindow* window = windows().open(name);
    ASSERT_NE(window, nullptr) << name.toStdString();
    QCoreApplication::processEvents();
    const std::vector<Held> opened = snapshot(rec());
    for (ui::NumberBox* box : window->findChildren<ui::NumberBox*>()) {
      const Capacity capacity = capacityOf(*box);
      const double probe = probeFor(*box, capacity);
      if (box->value() == probe) continue;
      const std::vector<Held> before = snapshot(rec());
      try {
        box->setValue(probe);
      } catch (const std::exception& e) {
        failures << QString("%1 %2: writing %3 failed: %4")
                        .arg(name, box->objectName())
                        .arg(probe, 0, 'f', capacity.decimals)
                        .arg(e.what());
        continue;
      }
      const std::vector<Held> after = snapshot(rec());
      const double near = std::max(1.0, std::fabs(probe) * 1e-6);
      for (size_t i = 0; i < after.size(); ++i) {
        const tv::Variant& v = after[i].value;
        if (v == before[i].value || !v.isNumeric()) continue;
        if (std::fabs(v.toDouble() - probe) > near) continue;
        pairs.push_back({name.toStdString(), box->objectName().toStdString(), after[i].member,
                         record::memberType(after[i].member), capacity, probe, v.toDouble()});
      }
    }
    // The window goes with the record it opened on, so that no check it makes on leaving
    // answers the values written here.
    restore(rec(), opened);
    windows().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::set<std::string> found;
  for (const Pair& p : pairs) {
    found.insert(p.window + " " + p.box + " " + p.member);
    const std::string why = shortfall(p.type, p.capacity);
    if (why.empty()) continue;
    failures << QString::fromStdString(p.window + " " + p.box + " / " + p.member + " (" +
                                       typeName(p.type) + "): " + why)
                    .append(QString(": %1 kept as %2")
                                .arg(p.probe, 0, 'f', p.capacity.decimals)
                                .arg(p.kept, 0, 'f', p.capacity.decimals));
  }
  // The search finds the boxes it is meant to find.
  for (const char* known : {"frmDayBal numCapAmount CapAmount", "frmDayBal numIntRate IntRate",
                            "frmDebtCon numLoan1Amt Loan1Amt", "frmInvestComp sidbEdit6 FXInt",
                            "frmLifeOfCap sidbEdit13 CAPI"})
    EXPECT_TRUE(found.count(known)) << known << " not found among " << pairs.size() << " pairs";
  EXPECT_GT(pairs.size(), 100u);
  EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
  takeMessages();
}

}  // namespace
