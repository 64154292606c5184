#pragma once

// One amount invested for whole years offshore and locally: each side's interest is taxed each
// year before it is added; the offshore value is then reduced year by year by the local
// currency change. Plain C++.

namespace calc {

struct OffShoreInputs {
  double amount;
  int years;
  double offshoreRate;
  int offshoreTax;
  double localRate;
  int localTax;
  int currencyChange;  // percent a year; a negative change raises the real value
};

// The four values as the window shows them: whole parts, cut (not rounded).
struct OffShoreResult {
  double offshore;
  double local;
  double offshoreReal;
  double localReal;  // the local maturity value itself
};

OffShoreResult offShore(const OffShoreInputs& in);

}  // namespace calc
