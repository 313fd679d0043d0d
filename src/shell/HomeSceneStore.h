#pragma once
// The chip store of the home screen: lists the chip packs, asks the player to confirm one, hands
// it to the device's purchase service and credits the chips the service reports. Where the
// service takes no payment each pack is free once a day, and its control says when it is back.
#include "shell/ChipPack.h"
#include "shell/HomeScenePanel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Element;
class Text;
} // namespace engine

class HomeSceneStore : public HomeScenePanel {
public:
    static constexpr const char* PurchasedToast = "You've successfully purchased {0} chips!";
    static constexpr const char* Free = "FREE";
    static constexpr const char* TakenToast = "You've taken {0} free chips!";

    // Scene data
    engine::Element* scrollcontent = nullptr; // the pack rows
    engine::Element* Restorebtn = nullptr;    // kept hidden
    engine::Text* balanceAmount = nullptr;
    std::vector<ChipPack> packs;              // in the order of the rows
    std::vector<engine::Text*> packCaptions;  // each pack's control caption: its price, FREE or when it is back

    std::int64_t balance = 0;                 // the balance after the last credited purchase

    void Awake() override;                    // listens to the purchase service
    void OnDestroy() override;

    void Display() override;
    void Hide() override;
    void OnUIButtonClick(std::string_view btnName); // exact names: "back"
    void OnPackClick(int index);              // asks to confirm, then buys
    void OnAIPComplete(const std::string& value); // chips of a finished purchase, decimal text
    void OnAipFail();                         // nothing changes
    void ShowPackCaptions();                  // prices, or FREE and when a taken pack is back

    static bool PacksAreFree();               // the purchase service takes no payment
};
