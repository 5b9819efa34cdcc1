// The FM patch record: its layout against the store's field format, the
// operators each configuration uses, and validation as a table of patches
// before and after, compared word for word (operators and points not in use
// must come through untouched).
#include "tools/fm/fm_patch.h"

#include "host/preset_dialog_request.h"
#include "tools/fm/fm_ids.h"
#include "tools/fm/fm_presets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The conversions of a field-format string, in order ("u", "d", "lu").
std::vector<std::string> Conversions(const char* format) {
    // Text between conversions is skipped. For "%lu" the scan steps over the percent sign, gathers
    // the "l" and then appends "u", giving "lu". Flags and widths are not understood, so the
    // format must have none.
    std::vector<std::string> out;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') {
            continue;
        }
        std::string conversion;
        while (*++c == 'l') {
            conversion += 'l';
        }
        conversion += *c;
        out.push_back(conversion);
    }
    return out;
}

// One conversion per word; the amplitude of each operator is the only signed
// word; within an operator the frequency and the sixteen point words are "%lu".
TEST(FmPatchRecord, EachWordHasItsConversion) {
    const std::vector<std::string> conversions = Conversions(kFmFieldFormat);
    // Fatal on a mismatch, since the checks below index the list by word number.
    ASSERT_EQ(conversions.size(), kFmPatchWords);
    const std::vector<std::string> head = {"u", "u", "lu"};
    for (uint32_t word = 0; word < 3; ++word) {
        EXPECT_EQ(conversions[word], head[word]) << word;
    }
    for (uint32_t k = 0; k < kFmOperatorCount; ++k) {
        // Byte offsets divided by 4 give word numbers. After three head words, and with 21 words
        // to an operator (five fields and sixteen point words), the second operator starts at word
        // 24.
        const uint32_t first =
            static_cast<uint32_t>(offsetof(FmPatch, operators) + k * sizeof(Operator)) / 4;
        EXPECT_EQ(conversions[first + offsetof(Operator, shape) / 4], "u");
        EXPECT_EQ(conversions[first + offsetof(Operator, amplitude) / 4], "d");
        EXPECT_EQ(conversions[first + offsetof(Operator, feedback) / 4], "u");
        EXPECT_EQ(conversions[first + offsetof(Operator, pointCount) / 4], "u");
        EXPECT_EQ(conversions[first + offsetof(Operator, frequency) / 4], "lu");
        for (uint32_t w = offsetof(Operator, points) / 4; w < sizeof(Operator) / 4; ++w) {
            EXPECT_EQ(conversions[first + w], "lu") << "operator " << k << " word " << w;
        }
    }
}

TEST(FmPatchRecord, OperatorsInUseByConfiguration) {
    // The index is the configuration. The count steps up at 2, 4 and 8; 0 counts like 1, and 14,
    // one past the highest valid configuration, still gives 4.
    const uint32_t expected[] = {1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4};
    for (uint32_t configuration = 0; configuration < 15; ++configuration) {
        EXPECT_EQ(OperatorsInUse(configuration), expected[configuration]) << configuration;
    }
    // A negative configuration arrives as a huge unsigned number and so falls in the top group.
    EXPECT_EQ(OperatorsInUse(0xFFFFFFFFu), 4u);
}

// A valid patch of four sines with three points each; the points beyond them
// hold values that validation must not see.
FmPatch BasePatch() {
    FmPatch patch = FmToolPresets[0].patch;
    // The highest configuration that validation leaves alone; it uses all four operators, so a row
    // can put its bad value in whichever it likes.
    patch.configuration = 13;
    for (Operator& op : patch.operators) {
        op.pointCount = 3;
        op.points[1] = {250, 40};
        op.points[2] = {500, 0};
        for (uint32_t j = 3; j < kMaxEnvelopePoints; ++j) {
            // Both values are out of range, so validating an unused point would change it and show
            // up in the comparison. The position also differs by point: -7003 for point 3, -7004
            // for point 4.
            op.points[j] = {-7000 - static_cast<int32_t>(j), 9000};
        }
    }
    return patch;
}

using Edit = void (*)(FmPatch&);

// Each edit starts from its own fresh BasePatch, so the second lists only what should differ from
// the base after validation. An empty second edit means that validation brings the patch back to
// the base.
struct ValidationCase {
    const char* what;
    uint32_t sampleRate;
    Edit before; // applied to BasePatch
    Edit after;  // applied to BasePatch: what validation must give
};

// Frequency limits in the rows are half the rate, times 100, and half of that again for a
// triangle: 2205000 and 1102500 at 44100 Hz.
const ValidationCase kValidationCases[] = {
    {"a valid patch stays", 44100, [](FmPatch&) {}, [](FmPatch&) {}},
    {"configuration 0 is 1, and only operator 1 is validated", 44100,
     [](FmPatch& p) {
         p.configuration = 0;
         p.operators[0].amplitude = 5;
         p.operators[1].amplitude = 5;
         // A count of 40 would be cut to 8 if this operator were in use; it must survive, as must
         // the amplitude of 5.
         p.operators[1].pointCount = 40;
     },
     [](FmPatch& p) {
         p.configuration = 1;
         p.operators[0].amplitude = 0;
         p.operators[1].amplitude = 5;
         p.operators[1].pointCount = 40;
     }},
    {"configuration 14 is 13", 44100, [](FmPatch& p) { p.configuration = 14; }, [](FmPatch&) {}},
    {"a negative configuration is 13, and all four operators are validated", 44100,
     [](FmPatch& p) {
         p.configuration = 0xFFFFFFFFu;
         p.operators[3].frequency = 9000000;
     },
     [](FmPatch& p) { p.operators[3].frequency = 2205000; }},
    {"length 0 is 1 ms", 44100, [](FmPatch& p) { p.lengthMs = 0; },
     [](FmPatch& p) { p.lengthMs = 1; }},
    {"length 60001 is 60000 ms", 44100, [](FmPatch& p) { p.lengthMs = 60001; },
     [](FmPatch& p) { p.lengthMs = 60000; }},
    {"a negative length is 60000 ms", 44100, [](FmPatch& p) { p.lengthMs = 0xFFFFFFFFu; },
     [](FmPatch& p) { p.lengthMs = 60000; }},
    {"insert position 3 is 2 (cursor)", 44100, [](FmPatch& p) { p.insertPosition = 3; },
     [](FmPatch& p) { p.insertPosition = 2; }},
    {"point count 0 is 2, its second point at 500", 44100,
     [](FmPatch& p) { p.operators[1].pointCount = 0; },
     [](FmPatch& p) {
         p.operators[1].pointCount = 2;
         // The base has (250, 40) here. As it is now the last point its position goes to 500,
         // while its level of 40 stays.
         p.operators[1].points[1].position = 500;
     }},
    {"point count 1 is 2, its second point at 500", 44100,
     [](FmPatch& p) { p.operators[2].pointCount = 1; },
     [](FmPatch& p) {
         p.operators[2].pointCount = 2;
         p.operators[2].points[1].position = 500;
     }},
    {"point count 9 is 8: points 3..7 clamped, the last at 500", 44100,
     [](FmPatch& p) { p.operators[0].pointCount = 9; },
     [](FmPatch& p) {
         p.operators[0].pointCount = 8;
         // Raising the count to 8 brings the filler points into use, so -7003 becomes 0 and 9000
         // becomes 100. Point 2 stays at 500 although the points after it are at 0: positions are
         // clamped one by one and not put in order.
         for (uint32_t j = 3; j < 7; ++j) {
             p.operators[0].points[j] = {0, 100};
         }
         p.operators[0].points[7] = {500, 100};
     }},
    {"a last point at 300 moves to 500", 44100,
     [](FmPatch& p) { p.operators[3].points[2].position = 300; }, [](FmPatch&) {}},
    {"positions 600 and -3 are 500 and 0", 44100,
     [](FmPatch& p) {
         p.operators[0].points[1].position = 600;
         p.operators[1].points[1].position = -3;
     },
     [](FmPatch& p) {
         // Points 1 and 2 now share position 500, and validation keeps both.
         p.operators[0].points[1].position = 500;
         p.operators[1].points[1].position = 0;
     }},
    {"levels 101 and -1 are 100 and 0", 44100,
     [](FmPatch& p) {
         p.operators[0].points[1].gain = 101;
         p.operators[2].points[0].gain = -1;
     },
     [](FmPatch& p) {
         p.operators[0].points[1].gain = 100;
         p.operators[2].points[0].gain = 0;
     }},
    {"a first point at 30 stays", 44100, [](FmPatch& p) { p.operators[0].points[0].position = 30; },
     [](FmPatch& p) { p.operators[0].points[0].position = 30; }},
    {"amplitudes 1 and -961 are 0 and -960, feedback 1001 is 1000", 44100,
     [](FmPatch& p) {
         p.operators[0].amplitude = 1;
         p.operators[1].amplitude = -961;
         p.operators[2].feedback = 1001;
         // Feedback is unsigned, so what would be -1 counts as too large and ends at 1000, not at
         // 0. The amplitude above is signed and has a real lower bound.
         p.operators[3].feedback = 0xFFFFFFFFu;
     },
     [](FmPatch& p) {
         p.operators[0].amplitude = 0;
         p.operators[1].amplitude = -960;
         p.operators[2].feedback = 1000;
         p.operators[3].feedback = 1000;
     }},
    {"a triangle's halved limit beside a sine's, in one patch", 44100,
     [](FmPatch& p) {
         p.operators[0].shape = kShapeSine;
         p.operators[0].frequency = 3000000;
         p.operators[1].shape = kShapeTriangle;
         p.operators[1].frequency = 3000000;
         p.operators[2].shape = kShapeSine;
         // One above the sine's limit, so it comes down by 1; the triangle below sits exactly on
         // its own limit and must not move.
         p.operators[2].frequency = 2205001;
         p.operators[3].shape = kShapeTriangle;
         p.operators[3].frequency = 1102500;
     },
     [](FmPatch& p) {
         p.operators[0].frequency = 2205000;
         p.operators[1].shape = kShapeTriangle;
         p.operators[1].frequency = 1102500;
         p.operators[2].frequency = 2205000;
         p.operators[3].shape = kShapeTriangle;
         p.operators[3].frequency = 1102500;
     }},
    {"shape 9 is a sine, with the sine's limit", 44100,
     [](FmPatch& p) {
         p.operators[1].shape = 9;
         // Chosen between the two limits, 1102500 and 2205000: it survives only if the unknown
         // shape is given the sine's limit.
         p.operators[1].frequency = 2000000;
     },
     [](FmPatch& p) { p.operators[1].frequency = 2000000; }},
    {"frequency 0 stays (the level output); a negative one is the limit", 11025,
     [](FmPatch& p) {
         p.operators[0].frequency = 0;
         p.operators[1].frequency = 0xFFFFFFFFu;
         p.operators[2].shape = kShapeTriangle;
         p.operators[2].frequency = 0xFFFFFFFFu;
     },
     [](FmPatch& p) {
         p.operators[0].frequency = 0;
         // The rate is halved in whole numbers before it is multiplied: 11025 / 2 is 5512, which
         // gives 551200 and not 551250. The triangle's limit is half of that, 275600.
         p.operators[1].frequency = 551200;
         p.operators[2].shape = kShapeTriangle;
         p.operators[2].frequency = 275600;
     }},
    {"configuration 3 at 8000 Hz leaves operator 3 as it is", 8000,
     [](FmPatch& p) {
         p.configuration = 3;
         // Far above the 400000 allowed at 8000 Hz, but configuration 3 uses two operators, so the
         // third keeps this and its last point at 300.
         p.operators[2].frequency = 1800000;
         p.operators[2].points[2].position = 300;
     },
     [](FmPatch& p) {
         p.configuration = 3;
         p.operators[2].frequency = 1800000;
         p.operators[2].points[2].position = 300;
     }},
    {"configuration 4 at 8000 Hz limits operator 3", 8000,
     [](FmPatch& p) {
         // One configuration higher brings the third operator into use, and the same frequency is
         // now cut to 8000 / 2 * 100 = 400000.
         p.configuration = 4;
         p.operators[2].frequency = 1800000;
     },
     [](FmPatch& p) {
         p.configuration = 4;
         p.operators[2].frequency = 400000;
     }},
};

// Returns an empty string for equal patches, which is what the tests compare with. Words are
// printed unsigned, so a position of -3 reads as 4294967293.
std::string WordDifferences(const FmPatch& got, const FmPatch& want) {
    uint32_t a[kFmPatchWords];
    uint32_t b[kFmPatchWords];
    std::memcpy(a, &got, sizeof a);
    std::memcpy(b, &want, sizeof b);
    std::string out;
    for (uint32_t word = 0; word < kFmPatchWords; ++word) {
        if (a[word] != b[word]) {
            out += " word " + std::to_string(word) + ": " + std::to_string(a[word]) +
                   " instead of " + std::to_string(b[word]) + ";";
        }
    }
    return out;
}

TEST(FmValidation, ClampsThePatchForTheRate) {
    for (const ValidationCase& c : kValidationCases) {
        SCOPED_TRACE(c.what);
        FmPatch patch = BasePatch();
        c.before(patch);
        // Built separately from the patch under test, so a field that neither edit mentions must
        // come out of validation with its base value.
        FmPatch want = BasePatch();
        c.after(want);
        ClampFmPatch(&patch, c.sampleRate);
        EXPECT_EQ(WordDifferences(patch, want), "");
        // Validating again changes nothing.
        ClampFmPatch(&patch, c.sampleRate);
        EXPECT_EQ(WordDifferences(patch, want), "");
    }
}

// The dialog's validation takes the rate of the request's document and answers 1.
TEST(FmValidation, DialogUsesTheRequestsDocumentRate) {
    for (uint32_t rate : {8000u, 44100u, 96000u}) {
        DocumentContext document{};
        document.sampleRate = rate;
        PresetDialogRequest request{};
        request.document = &document;
        // The system dialog class reserves the extra window bytes that DWLP_USER addresses; a
        // window of a plain class need not have them.
        const HWND dialog =
            CreateWindowExA(0, "#32770", "FM", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(dialog, nullptr);
        // The window holds a bare pointer to locals of this loop turn, so it is destroyed before
        // they go out of scope.
        SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&request));
        FmPatch patch = BasePatch();
        // Above the limit at each of the three rates, so the result shows which rate was used:
        // 400000, 2205000 or 4800000.
        patch.operators[3].frequency = 0xFFFFFFF0u;
        EXPECT_EQ(ValidateFmPatch(dialog, &patch), 1);
        EXPECT_EQ(patch.operators[3].frequency, (rate / 2) * 100) << rate;
        DestroyWindow(dialog);
    }
}

} // namespace
