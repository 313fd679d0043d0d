// The preferences file an earlier installation left: parsed and walked as XML, then imported
// as the first run imports it.
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFolder.h"
#include "platform/XmlDocument.h"
#include "profile/LocalPlayer.h"

#include <filesystem>
#include <fstream>

namespace {

// Reads every element it reaches and discards the results; the point is to run the accessors on
// odd input.
std::size_t Walk(const platform::XmlElement& element, int depth) {
    std::size_t count = 1;
    (void)element.name();
    (void)element.text();
    (void)element.attribute("name");
    // Bounds the recursion, so deeply nested input cannot exhaust the stack here.
    if (depth < 64)
        for (const auto& child : element.children()) count += Walk(child, depth + 1);
    return count;
}

// A folder of this process's own, laid out as the import expects.
const std::filesystem::path& PreferencesFile() {
    static const std::filesystem::path file = [] {
        const auto root = fuzz::ScratchFolder();
        std::filesystem::create_directories(root / "pkg" / "shared_prefs");
        return root / "pkg" / "shared_prefs" / "pref.xml";
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    if (const auto document = platform::XmlDocument::Parse(text)) {
        (void)Walk(document->root(), 0);
        (void)document->FindElements("long", "name", "BALANCE");
    }
    {
        // The block closes the file before the import reads it.
        std::ofstream out(PreferencesFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Three steps up from pref.xml lead past shared_prefs and pkg to the root folder.
    LocalPlayer::sharedPreferencesDirectory = PreferencesFile().parent_path().parent_path().parent_path().string() + "/";
    // These are static and outlive one input, so they are set again to keep each run independent
    // of the last.
    LocalPlayer::balance = 5000;
    LocalPlayer::level = 3;
    LocalPlayer::ReadAndroidSharedPreferences("pkg", "pref");
    FUZZ_CHECK(LocalPlayer::balance >= 0 && LocalPlayer::level >= 1);
    return 0;
}
