#pragma once
// The rules panel: how a round goes, the dealer's qualification, the hand ranking best first and
// every payout, as text to read.
class HomeSceneRules;

namespace engine {
class Element;
}

class RulesPanelBuilder {
public:
    static HomeSceneRules& Build(engine::Element& parent); // the hidden panel "RulesPanel" under parent
};
