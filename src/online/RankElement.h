#pragma once
// One row of the leaderboards: medal or alternating background, rank, name, level, balance and
// picture; the player's own row is tinted. Tapping it (or, for rank 1, two seconds after it was
// filled) opens the detail card of the panel it belongs to.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class HomeSceneRank;

class RankElement : public engine::Component {
public:
    static constexpr engine::Color Highlight{1.0f, 222 / 255.0f, 0.0f, 1.0f};
    static constexpr float AutoSelectSeconds = 2;

    // Scene data
    std::array<engine::Sprite, 4> rankBackground{}; // medals, by rank 1, 2, 3
    std::array<engine::Sprite, 2> generalrank{};    // ranks 4 and beyond: [1] odd, [0] even
    engine::Image* rannkbgobject = nullptr;
    engine::Image* playerimg = nullptr;
    engine::Text* playername = nullptr;
    engine::Text* playerlevel = nullptr;
    engine::Text* playerbalance = nullptr;
    engine::Text* playerrank = nullptr;
    engine::Button* InfoBtn = nullptr;
    bool PlayerRanke = false;                       // the player's own summary row
    std::vector<engine::Sprite> avatars;            // the built-in avatars, by avatar index
    HomeSceneRank* owner = nullptr;                 // whose detail card a tap opens

    void SetBlockInfo(int rank, const std::string& fbID, const std::string& name, const std::string& level,
                      const std::string& balance, int avatarID, bool istounment, const std::string& serverid);
    void SetSocialBlockInfo(int rank, const std::string& fbID, const std::string& name, const std::string& level,
                            const std::string& balance, int avatarID, bool istounment, const std::string& serverid);

    // The name a weekly row shows: the first word, or the second when the first is shorter than 3.
    static std::string WeeklyName(const std::string& name);

private:
    void background(int rank);
    void highlightOwn(const std::string& serverid);
    void picture(const std::string& fbID, int avatarID);
    void selectable(int rank, const std::string& serverid, const std::string& fbID, int type);
    engine::Routine selectLater(int rank, std::string serverid, std::string fbID, int type);
};
