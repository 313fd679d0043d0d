/*
 * Turns a sprite name and a pixel size into RGBA bytes by choosing the painter that draws it.
 * Numbered names are split into a prefix and a whole number, and the rest are compared with fixed
 * names. Asking whether a name is known and painting it share one dispatch, so the two answers
 * cannot drift apart. Painters that draw lettering receive the text masker given at construction.
 */
#include "art/ArtPainter.h"

#include "art/AvatarPainter.h"
#include "art/BackdropPainter.h"
#include "art/BonusPainter.h"
#include "art/CardPainter.h"
#include "art/ChestPainter.h"
#include "art/ChipPainter.h"
#include "art/FeltPainter.h"
#include "art/IconPainter.h"
#include "art/InterfacePainter.h"
#include "art/LogoPainter.h"
#include "art/SlotPainter.h"
#include "art/TablePropsPainter.h"
#include "art/WheelPainter.h"
#include "art/SpriteNames.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace art {
namespace {

// The whole number after `prefix` in name, or -1.
int numberAfter(std::string_view name, std::string_view prefix) {
    // substr clamps its length, so a name shorter than the prefix compares unequal instead of
    // throwing.
    if (name.substr(0, prefix.size()) != prefix) return -1;
    int value = -1;
    auto tail = name.substr(prefix.size());
    auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), value);
    // An empty tail, trailing characters or overflow all give -1. "tablecard/locked/3" tested
    // against "tablecard/" leaves "locked/3" and fails, so the plain and locked names do not
    // collide. A minus sign does parse, which is why callers test for zero or more.
    if (ec != std::errc() || end != tail.data() + tail.size()) return -1;
    return value;
}

} // namespace

ArtPainter::ArtPainter(TextMasker masker) : masker_(std::move(masker)) {}

std::function<std::vector<std::uint8_t>(std::string_view, int, int)> ArtPainter::function() const {
    // The closure owns a copy, so it stays usable after this painter is destroyed.
    ArtPainter copy = *this;
    return [copy](std::string_view name, int w, int h) { return copy.paint(name, w, h); };
}

bool ArtPainter::knows(std::string_view name) const {
    // Really paints, but onto a single pixel, so a new sprite needs adding in paintInto alone.
    Raster probe(1, 1);
    return paintInto(probe, name);
}

std::vector<std::uint8_t> ArtPainter::paint(std::string_view name, int width, int height) const {
    // An empty result means a bad size or an unknown name. The limit bounds memory: 8192 by 8192
    // at four bytes a pixel is already 268,435,456 bytes.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return {};
    Raster r(width, height);
    if (!paintInto(r, name)) return {};
    return r.toRgba8();
}

// False is returned before anything is drawn, so an unknown name leaves the raster as it was.
bool ArtPainter::paintInto(Raster& r, std::string_view name) const {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    if (name == "card/back") {
        CardPainter::paintBack(r);
        return true;
    }
    // Faces run from 0 to 51; "card/52" matches no later case either and ends as unknown.
    if (int face = numberAfter(name, "card/"); face >= 0 && face < 52) {
        CardPainter::paint(r, face, masker_);
        return true;
    }
    if (int felt = numberAfter(name, "felt/"); felt >= 0) {
        FeltPainter::paint(r, felt, masker_);
        return true;
    }
    if (int felt = numberAfter(name, "tablecard/"); felt >= 0) {
        FeltPainter::paintCard(r, felt, masker_, false);
        return true;
    }
    if (int felt = numberAfter(name, "tablecard/locked/"); felt >= 0) {
        FeltPainter::paintCard(r, felt, masker_, true);
        return true;
    }
    if (int variant = numberAfter(name, "backdrop/"); variant >= 0) {
        BackdropPainter::paint(r, variant);
        return true;
    }
    if (name.substr(0, 5) == "chip/") { // chip/<table>/<denomination>
        // For "chip/2/3" the search from index 5 finds the slash at 6: "chip/2" gives table 2 and
        // "/3" gives denomination 3. "chip/2/4" is out of range and is refused.
        const auto slash = name.find('/', 5);
        if (slash != std::string_view::npos) {
            const int table = numberAfter(name.substr(0, slash), "chip/");
            const int k = numberAfter(name.substr(slash), "/");
            if (table >= 0 && k >= 0 && k <= 3) {
                ChipPainter::paint(r, table, k, masker_);
                return true;
            }
        }
        return false;
    }
    if (int avatar = numberAfter(name, "avatar/"); avatar >= 0) {
        AvatarPainter::paint(r, avatar);
        return true;
    }
    if (int place = numberAfter(name, "medal/"); place >= 0 && place <= 2) {
        InterfacePainter::paintMedal(r, place, masker_);
        return true;
    }
    if (int row = numberAfter(name, "row/"); row >= 0) {
        InterfacePainter::paintRow(r, row);
        return true;
    }
    if (int frame = numberAfter(name, "slot/frame/"); frame >= 0) {
        SlotPainter::paintFrame(r, frame, masker_);
        return true;
    }
    if (int frame = numberAfter(name, "chest/"); frame >= 0) {
        ChestPainter::paintFrame(r, frame);
        return true;
    }
    if (name == Deck) TablePropsPainter::paintDeck(r);
    else if (name == Stack) TablePropsPainter::paintStack(r);
    else if (name == Panel) InterfacePainter::paintPanel(r);
    else if (name == ButtonFace) InterfacePainter::paintButton(r, false);
    else if (name == ButtonGold) InterfacePainter::paintButton(r, true);
    else if (name == SelectRing) InterfacePainter::paintRing(r);
    else if (name == SwitchOn) InterfacePainter::paintSwitch(r, true);
    else if (name == SwitchOff) InterfacePainter::paintSwitch(r, false);
    else if (name == BonusReady) BonusPainter::paintBonus(r, true);
    else if (name == BonusWaiting) BonusPainter::paintBonus(r, false);
    else if (name == MysteryReady) BonusPainter::paintMystery(r, true);
    else if (name == MysteryWaiting) BonusPainter::paintMystery(r, false);
    else if (name == SlotStrip) SlotPainter::paintStrip(r);
    else if (name == Wheel) WheelPainter::paintWheel(r);
    else if (name == WheelPointer) WheelPainter::paintPointer(r);
    else if (name == Coin) ChestPainter::paintCoin(r);
    else if (name == Logo) LogoPainter::paint(r, masker_);
    else if (name == Icon) IconPainter::paint(r, masker_);
    else if (name == White) {
        r.fill(Path().rect(0, 0, W, H), Rgba{1, 1, 1, 1});
    } else if (name == Circle) {
        // The half-pixel inset keeps the rim inside the raster: at width 64 the circle spans 0.5
        // to 63.5.
        r.fill(Path().ellipse(W / 2, H / 2, W / 2 - 0.5f, H / 2 - 0.5f), Rgba{1, 1, 1, 1});
    } else {
        return false;
    }
    return true;
}

} // namespace art
