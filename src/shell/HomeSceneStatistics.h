#pragma once
// The statistics panel of the home screen: profile, weekly rank, unlocked tables and the table
// counters, the reset question, the way to the daily tasks, and the profile editor where the
// player changes the name and picks a picture (an avatar, none, or the social picture). Name and
// picture are applied together by SaveEditChanges; HideEditBox drops the choice.
#include "platform/engine/Picture.h"
#include "platform/engine/Routine.h"
#include "shell/HomeScenePanel.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Element;
class Image;
class InputField;
class Text;
} // namespace engine

class HomeSceneStatistics : public HomeScenePanel {
public:
    static inline HomeSceneStatistics* instance = nullptr;

    static constexpr const char* ResetQuestion = "Are you sure you want to RESET STATS?";
    static constexpr const char* NameRule = "Name must be between 1-10 characters and no spaces";
    static constexpr float LoginWaitSeconds = 5;

    // Scene data
    engine::Text* TableSP = nullptr;
    engine::Text* HandsPlayed = nullptr;
    engine::Text* Playerwins = nullptr;
    engine::Text* Playerpush = nullptr;
    engine::Text* Playerfold = nullptr;
    engine::Text* Playerlose = nullptr;
    engine::Text* QueensUpPlayed = nullptr;
    engine::Text* QueensUpWon = nullptr;
    engine::Text* Playername = nullptr;
    engine::Text* PlayerLevel = nullptr;
    engine::Text* PlayerBalance = nullptr;
    engine::Text* playerrank = nullptr;
    engine::Image* playerimage = nullptr;
    engine::Image* playerlevelprogress = nullptr;
    engine::Text* TaskCompleteText = nullptr;
    engine::Text* RewardCompleteText = nullptr;
    engine::Element* EditBox = nullptr;
    engine::InputField* NameInput = nullptr;
    engine::Text* PlayernameEditbox = nullptr;
    engine::Element* NameEditBtn = nullptr;
    engine::Element* ImageGridParent = nullptr;  // avatars, then no picture, then the social picture; child 2 of each chooses
    engine::Element* ImageSelector = nullptr;
    engine::Image* previewImage = nullptr;
    std::vector<engine::Sprite> AvtarSprite;

    int AvatarIndex = 0;                         // the choice being edited: avatar, -1 none, -2 social

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Display() override;
    void Hide() override;
    void DisplayStatistics();
    void ShowPlayer();                           // name, level, picture and balance from the record; the open panel follows a login
    int GetUnlockTablesNo();                     // tables open at the player's level; also into the statistics
    void rank();                                 // the weekly rank from the player's own web data
    void ShowRank(const std::string& message);   // "0" shows as "--"
    void OnButtonclick(std::string_view btnname); // "reset", "back" (any letter case)
    void onTaskbuttonClick();
    void onEditBoxDIsplay();
    void HideEditBox();
    void OnNameEditClick();
    void SaveEditChanges();
    void onAvatarClick(int Sibligindex);

    static bool IsValidName(std::string_view name); // 1 to 10 characters, no space, no line break

    engine::Routine LoadProfilePicture();
    engine::Routine LoadProfilePicture(std::string fbID); // into the preview
    engine::Routine FacbookLoginInStats(int index);

private:
    void click();
    void placeSelector(int child);
    int childForAvatar(int avatarIndex) const;
};
