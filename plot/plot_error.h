// What stops a picture from being drawn: one sentence naming the picture or
// the sound (a program ends its run on it as on its own errors).
#pragma once

#include <string>

namespace plot {

struct PlotError {
    std::string message;
};

} // namespace plot
