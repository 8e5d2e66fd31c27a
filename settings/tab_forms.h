#pragma once

#include "base/core/operation_mode.h"
#include "generate/core/recipe.h"

#include <array>

// The form options chosen for each tab, kept for the session and read at the next "出题", and
// the preset last chosen from 常用题型.
struct TabForms {
    TabForms() {
        for (int m = 0; m < ModeCount; ++m)
            options[size_t(m)] = startingOptions(OperationMode(m));
    }
    FormOptions& of(OperationMode mode) { return options[size_t(modeIndex(mode))]; }
    const FormOptions& of(OperationMode mode) const { return options[size_t(modeIndex(mode))]; }

    std::array<FormOptions, ModeCount> options{};
    // The preset last chosen from 常用题型, while its tab's recipe is still exactly the preset's;
    // -1 otherwise.
    int preset = -1;
};
