/*
 * Words the warning for a shape whose whole-frame cycle shifts its frequency, with an empty string
 * standing for nothing to tell.
 */
#include "cli/tools/played_frequency_warning.h"

#include "tools/tool_fields.h"

#include <cmath>
#include <cstdio>

namespace cli {

namespace {

// The difference that is told, as a fraction of the frequency asked.
constexpr double kToldDifference = 0.001;

// Hyphens in the choice word become spaces, and a shape outside the table is simply called
// "shape".
std::string ShapeName(uint32_t shape) {
    std::string name = shape < kShapeChoiceCount ? kShapeChoices[shape].word : "shape";
    for (char& c : name) {
        c = c == '-' ? ' ' : c;
    }
    return name;
}

} // namespace

std::string GroupedHertz(double hertz) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", hertz);
    std::string digits = text;
    const size_t point = digits.find('.');
    std::string fraction = digits.substr(point);
    // Trims only the fraction, so zeros of whole hertz stay: ".50" becomes ".5", and ".00"
    // vanishes with its point.
    while (!fraction.empty() && (fraction.back() == '0' || fraction.back() == '.')) {
        fraction.pop_back();
    }
    std::string whole = digits.substr(0, point);
    // Works from the right, so an insertion never shifts a place still to come: "1234567" becomes
    // "1234,567" and then "1,234,567".
    for (size_t at = whole.size(); at > 3; at -= 3) {
        whole.insert(at - 3, ",");
    }
    return whole + fraction;
}

std::string PlayedFrequencyWarning(uint32_t shape, uint32_t frequency, uint32_t sampleRate,
                                   ShapeRenderer renderer) {
    const uint32_t cycle = CycleFrames(shape, frequency, sampleRate, renderer);
    // No cycle means no warning, and the division below needs a cycle other than 0.
    if (cycle == 0) {
        return "";
    }
    const double asked = frequency / 100.0;
    const double played = static_cast<double>(sampleRate) / cycle;
    // At 1,000 Hz the tolerance is 1 Hz; 44,100 / 44 = 1,002.27 lies 2.27 away and is told.
    if (std::fabs(played - asked) <= kToldDifference * asked) {
        return "";
    }
    const bool twoPeriods = renderer == ShapeRenderer::Operator &&
                            (shape == kSawShapeChoice || shape == kTriangleShapeChoice);
    return ShapeName(shape) + " at " + GroupedHertz(asked) + " Hz plays at " +
           GroupedHertz(played) + " Hz: a cycle is a whole number of samples, " +
           GroupedHertz(cycle) + " at " + GroupedHertz(sampleRate) + " Hz" +
           (twoPeriods ? " (a modulated operator's " + ShapeName(shape) +
                             ", or one with feedback, takes two periods a cycle)"
                       : "");
}

} // namespace cli
