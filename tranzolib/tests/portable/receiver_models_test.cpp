/*
 * Runs tables of receiver texts through the model matchers, which share one signature: 1 with the
 * start and length of the model word in the text, or 0 with both outputs set to 0. ExpectMatch
 * checks either outcome for one table row, so a new case needs a row and no code. The last test
 * joins random fragments and checks only that a reported match lies inside its text.
 */
#include "receiver_models.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using MatchFunction = int (*)(const char*, int&, int&);

struct Case {
    const char* name;
    MatchFunction match;
    const char* text;
    const char* found;  // the model word found, or null for no match
};

void ExpectMatch(const Case& c) {
    // Started at -1 so that the zeros expected after a failed match must have been written by the
    // matcher.
    int start = -1, length = -1;
    int result = c.match(c.text, start, length);
    if (!c.found) {
        EXPECT_EQ(0, result) << c.name << " '" << c.text << "'";
        EXPECT_EQ(0, start);
        EXPECT_EQ(0, length);
        return;
    }
    // Has to stop here on failure, because substr throws when the start lies past the end of the
    // text.
    ASSERT_EQ(1, result) << c.name << " '" << c.text << "'";
    // The word is cut from the input, so it keeps the letter case of the text and not that of the
    // table.
    EXPECT_EQ(c.found, std::string(c.text).substr(start, length)) << c.name << " '" << c.text << "'";
}

}  // namespace

TEST(ReceiverModels, MakerModelsGrowToTheWholeWord) {
    // An entry inside a word is widened to the blanks around it: "XYK-XVIZ 2.0" gives start 0 and
    // length 8, "GPS TOLVAR2 X" start 4 and length 7.
    const Case cases[] = {
        {"option word after the model", MatchMakerModel, "RNW-16 OPT", "RNW-16"},
        {"letters around an entry", MatchMakerModel, "XYK-XVIZ 2.0", "XYK-XVIZ"},
        {"later entry found through an earlier one", MatchMakerModel, "YK-XVI", "YK-XVI"},
        {"any letter case", MatchMakerModel, "nanoj rev2", "nanoj"},
        {"model inside the text", MatchMakerModel, "GPS TOLVAR2 X", "TOLVAR2"},
        {"no entry", MatchMakerModel, "ACME 3000", nullptr},
        {"empty", MatchMakerModel, "", nullptr},
        {"null", MatchMakerModel, nullptr, nullptr},
    };
    for (const Case& c : cases) ExpectMatch(c);
}

TEST(ReceiverModels, OtherMakersMatchWholeWordsInTableOrder) {
    // Here a word containing an entry is no match. In "XSE SE" the first SE lies inside a word,
    // and the free one at position 4 is not tried. An entry may itself hold a blank, as "SNR-12
    // RM" does.
    const Case cases[] = {
        {"Trimble entry alone", MatchTrimbleModel, "SE", "SE"},
        {"Trimble entry ending a word", MatchTrimbleModel, "ABCSE", nullptr},
        {"Trimble third entry", MatchTrimbleModel, "4000SSE", "4000SSE"},
        {"Trimble with words around", MatchTrimbleModel, "TRIMBLE 4000SST V5", "4000SST"},
        {"only the first occurrence counts", MatchTrimbleModel, "XSE SE", nullptr},
        {"Rogue entry with a blank", MatchRogueModel, "SNR-12 RM", "SNR-12 RM"},
        {"Rogue longer entry first", MatchRogueModel, "snr-8000", "snr-8000"},
        {"Rogue shorter entry", MatchRogueModel, "ROGUE SNR-800", "SNR-800"},
        {"Rogue part of a word", MatchRogueModel, "SNR-8Z", nullptr},
        {"MiniMac", MatchMiniMacModel, "2816AT", "2816AT"},
        {"MiniMac short", MatchMiniMacModel, "MM 2816", "2816"},
        {"Leica second entry", MatchLeicaModel, "SR299E", "SR299E"},
        {"Leica none", MatchLeicaModel, "SR2990", nullptr},
    };
    for (const Case& c : cases) ExpectMatch(c);
}

TEST(ReceiverModels, AnyModelTriesOtherMakersBeforeTheMakersOwn) {
    const Case cases[] = {
        {"Trimble before the maker", MatchAnyModel, "SE J-16", "SE"},
        {"the maker's own", MatchAnyModel, "RNW-16 OPT", "RNW-16"},
        {"Leica", MatchAnyModel, "LEICA SR299", "SR299"},
        {"nothing known", MatchAnyModel, "ACME 3000", nullptr},
        {"empty", MatchAnyModel, "", nullptr},
    };
    for (const Case& c : cases) ExpectMatch(c);
}

TEST(ReceiverModels, IsMakerModelFindsAnEntryAnywhere) {
    EXPECT_TRUE(IsMakerModel("xq-16z"));
    EXPECT_TRUE(IsMakerModel("my MORVA-QT receiver"));
    EXPECT_FALSE(IsMakerModel("SNR-8000"));
    EXPECT_FALSE(IsMakerModel(""));
    EXPECT_FALSE(IsMakerModel(nullptr));
}

TEST(ReceiverModels, RandomTextsGiveMatchesInsideTheText) {
    // Texts from files: random blanks, letters, bytes and pieces of entries.
    const char* pieces[] = {" ", "SE", "SNR-12", " RM", "K-XVI", "Y", "4000S", "\xff", "x", "16"};
    std::mt19937 random(19);
    const MatchFunction functions[] = {MatchMakerModel, MatchRogueModel, MatchTrimbleModel,
                                       MatchMiniMacModel, MatchLeicaModel, MatchAnyModel};
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // Zero to seven pieces, so the empty text occurs too. The modulus in the next line has to
        // stay equal to the number of pieces.
        int count = static_cast<int>(random() % 8);
        for (int k = 0; k < count; ++k) text += pieces[random() % 10];
        for (MatchFunction match : functions) {
            int start = -1, length = -1;
            if (match(text.c_str(), start, length)) {
                EXPECT_GE(start, 0);
                EXPECT_GT(length, 0);
                EXPECT_LE(static_cast<size_t>(start + length), text.size()) << text;
            }
        }
        // The result is ignored; the call only has to return for such texts.
        IsMakerModel(text.c_str());
    }
}
