#pragma once

// The nominal yearly rate, compounded monthly, that grows a capital by a given effective yearly
// rate. The calculators that grow a capital month by month feed their effective growth boxes
// through this one conversion, so every window agrees to the hundredth.

namespace calc {

// The nominal rate in percent for an effective rate in percent. Above 1.05 it walks down from the
// effective rate (rounded to hundredths) in steps of 0.01 and takes the first rate whose twelve
// monthly compoundings, rounded to hundredths less 0.001, no longer lie above the target: the rate
// that reproduces the effective rate to the hundredth, or, where one step jumps across that band,
// the first rate below it. From above 0 to 1.05 it is the rate less 0.01. 0, negative rates and
// anything that is not a number give 0.
double EffNomConversion(double effectiveRate);

}  // namespace calc
