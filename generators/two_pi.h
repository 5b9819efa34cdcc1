// The one value of 2 pi of every phase step in the plug-in (the oscillators,
// the operator renderer, the tone generator), shorter than the full precision
// as the renders have always used it. Their output depends on these digits.
#pragma once

constexpr double kTwoPi = 6.2831853;
