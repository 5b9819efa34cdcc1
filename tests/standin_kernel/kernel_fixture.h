// A document of the stand-in host for one test, with the kernel's global
// state (faults, log, separators, messages, progress) reset around it.
#pragma once

#include "standin/host_log.h"
#include "standin/kernel/documents.h"
#include "standin/progress/progress_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

class KernelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        standin::ResetFaults();
        standin::ResetProgressDisplay();
        standin::ClearMessageBoxTexts();
        standin::SetDecimalSeparator('.');
        standin::SetThousandsSeparator(',');
        standin::StartHostLog();
    }
    void TearDown() override {
        for (standin::Document* document : documents_) {
            standin::DestroyDocument(document);
        }
        standin::StopHostLog();
        standin::LogSampleCalls(false);
        standin::ResetFaults();
    }

    // A document holding `samples` (interleaved), the samples numbered from
    // `first` when none are given.
    standin::Document* MakeDocument(int32_t channels, int32_t frames, int16_t first = 1) {
        standin::Document* document = standin::CreateDocument(44100, channels);
        std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(first + static_cast<int16_t>(i));
        }
        standin::SetSamples(document, std::move(samples));
        documents_.push_back(document);
        return document;
    }

  private:
    std::vector<standin::Document*> documents_;
};
