// The floating words (feedback.json).
#include "FuzzText.h"
#include "feedback/FeedbackWordsLoader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TextFeedback> words;
    std::vector<std::string> faults;
    const bool ok = FeedbackWordsLoader::Parse(FuzzText(data, size), "feedback.json", words, faults);
    // A refusal without a stated fault aborts, and so does an acceptance that lists one.
    if (ok != faults.empty()) std::abort();
    // Words left behind by a refused text are not checked.
    if (ok && words.empty()) std::abort();
    return 0;
}
