#pragma once
// The catalogue of procedural pictures. Scenes create sprites by these names (cheap: a name
// and a size); the window front end paints each name once when it is first drawn, so the
// headless and console runs never paint at all.
#include <string>

namespace art {

inline std::string CardFace(int faceIndex) { return faceIndex >= 52 ? "card/back" : "card/" + std::to_string(faceIndex); } // 0..51 = (rank-2)+13*suit, 52 = back
inline std::string Chip(int tableIndex, int denomination) { return "chip/" + std::to_string(tableIndex) + "/" + std::to_string(denomination); } // shows the table's chip value
inline std::string Felt(int feltIndex) { return "felt/" + std::to_string(feltIndex % 6); } // six table felts
inline std::string TableCard(int feltIndex) { return "tablecard/" + std::to_string(feltIndex % 6); } // a felt as a framed lobby card
inline std::string LockedTableCard(int feltIndex) { return "tablecard/locked/" + std::to_string(feltIndex % 6); } // dimmed, with a padlock
inline std::string Backdrop(int variant) { return "backdrop/" + std::to_string(variant % 2); } // menu screens: 0 red velvet, 1 felt green
inline std::string Avatar(int avatarIndex) { return "avatar/" + std::to_string(avatarIndex); } // five built-in avatars
inline std::string Medal(int place) { return "medal/" + std::to_string(place); }           // leaderboard places 0..2
inline std::string RowBackground(int variant) { return "row/" + std::to_string(variant); } // list rows, alternating
inline const char* const Deck = "deck";              // the dealer's card shoe
inline const char* const Stack = "stack";            // the dealer's chip stack
inline const char* const Panel = "panel";            // framed panel background
inline const char* const ButtonFace = "button";      // rounded button face
inline const char* const ButtonGold = "button/gold"; // call-to-action button
inline const char* const White = "white";            // plain rectangle, tinted by the image colour
inline const char* const Circle = "circle";          // filled disc (badges, bet spots)
inline const char* const SelectRing = "ring";        // gold ring lighting the chosen chip
inline const char* const SwitchOn = "switch/on";
inline const char* const SwitchOff = "switch/off";
inline const char* const BonusReady = "bonus/ready";
inline const char* const BonusWaiting = "bonus/wait";
inline const char* const MysteryReady = "mystery/ready";
inline const char* const MysteryWaiting = "mystery/wait";
inline std::string SlotFrame(int frame) { return "slot/frame/" + std::to_string(frame); }
inline const char* const SlotStrip = "slot/strip";
inline const char* const Wheel = "wheel";            // twelve segments, labels at i x 30 degrees
inline const char* const WheelPointer = "wheel/pointer";
inline std::string ChestFrame(int frame) { return "chest/" + std::to_string(frame); }
inline const char* const Coin = "coin";
inline const char* const Logo = "logo";              // the game's title art (loading and home screens)
inline const char* const Icon = "icon";              // the application's icon (window, menu entry)

} // namespace art
