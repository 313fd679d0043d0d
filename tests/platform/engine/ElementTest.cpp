/*
 * Checks the element tree and the components that live on it. The plain tests build trees with
 * Element::Create and look at placement, order, lookup and parentage without an engine. The
 * fixture tests create elements through an engine; the last one also needs its ticks, because
 * presses and typed text are handed to the engine's input and reach the field as frames run.
 */
#include "EngineFixture.h"

#include "platform/engine/Button.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Compares with a tolerance because turning by 90 degrees in floating point does not give exact
// zeros and ones.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

} // namespace

TEST(ElementTest, WorldPositionGoesThroughEveryParentsPositionScaleAndRotation) {
    auto root = Element::Create("root");
    root->localPosition = {100, 50, 0};
    root->localScale = {2, 2, 1};
    root->localEulerZ = 90;
    auto child = Element::Create("child", root.get());
    child->localPosition = {10, 0, 0};
    expectNear(child->position(), {100, 70, 0}); // (10,0) scaled to (20,0), turned to (0,20)
    expectNear(child->lossyScale(), {2, 2, 1});
    EXPECT_FLOAT_EQ(child->eulerZ(), 90);

    // Sets the world position, so the parent's transform is undone: the offset (-10,0) from the
    // root turns back to (0,10) and halves to a local (0,5).
    child->SetPosition({90, 50, 0});
    expectNear(child->position(), {90, 50, 0});

    auto other = Element::Create("other");
    other->localPosition = {500, 500, 0};
    child->SetParent(other.get()); // the world position stays
    expectNear(child->position(), {90, 50, 0});
    // `other` has no scale or rotation, so the child itself must take over the factor 2 it had
    // from the root. Its local position likewise becomes (90-500, 50-500) = (-410,-450).
    expectNear(child->localScale, {2, 2, 1});
    child->SetParent(root.get(), false); // the local placement stays
    expectNear(child->localPosition, {-410, -450, 0});
    // Worked through: (-410,-450) doubles to (-820,-900), turns to (900,-820), and the root's
    // (100,50) is added, giving (1000,-770).
    expectNear(child->position(), {100 + 900, 50 - 820, 0}); // (-410,-450) scaled by 2, turned by 90
}

TEST(ElementTest, SiblingOrderAndFindingByPathAndName) {
    auto root = Element::Create("Canvas");
    auto a = Element::Create("A", root.get());
    auto b = Element::Create("B", root.get());
    auto c = Element::Create("C", root.get());
    // The pointer to "Inner" is a temporary that ends with this statement; the element lives on
    // because its parent holds it.
    auto deep = Element::Create("Deep", Element::Create("Inner", b.get()).get());
    // The order goes from A, B, C to B, C, A here, and to C, B, A once C is moved to the front.
    a->SetAsLastSibling();
    EXPECT_EQ(root->child(0), b.get());
    EXPECT_EQ(root->child(2), a.get());
    c->SetAsFirstSibling();
    EXPECT_EQ(c->siblingIndex(), 0);
    // An index past the end is clamped to the last place, 2 of 0 to 2, whereas asking for a child
    // past the end gives null.
    a->SetSiblingIndex(99);
    EXPECT_EQ(a->siblingIndex(), 2);
    EXPECT_EQ(root->child(3), nullptr);

    EXPECT_EQ(root->Find("B/Inner/Deep"), deep.get());
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(root->FindDeep("Deep"), deep.get());
    EXPECT_EQ(deep->PathFrom(root.get()), "B/Inner/Deep");
    deep->SetActive(false);
    EXPECT_EQ(root->Find("B/Inner/Deep"), deep.get()) << "inactive elements are found by path";
}

TEST(ElementTest, AnElementCannotBecomeItsOwnDescendant) {
    auto a = Element::Create("a");
    auto b = Element::Create("b", a.get());
    // The request is ignored and both parent links stay as they were; accepting it would close a
    // loop in the tree.
    a->SetParent(b.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a.get());
}

TEST_F(EngineTest, ComponentsInChildrenSkipInactiveElementsUnlessAsked) {
    auto panel = make("panel");
    auto on = make("on", panel.get());
    auto off = make("off", panel.get());
    on->AddComponent<Text>("one");
    off->AddComponent<Text>("two");
    off->SetActive(false);
    EXPECT_EQ(panel->GetComponentsInChildren<Text>().size(), 1u);
    EXPECT_EQ(panel->GetComponentsInChildren<Text>(true).size(), 2u);
    EXPECT_EQ(panel->GetComponentInChildren<Text>()->text, "one");
    // GetComponent looks at the element itself, so texts on the children do not count.
    EXPECT_EQ(panel->GetComponent<Text>(), nullptr);
}

TEST_F(EngineTest, TypedTextGoesIntoTheFocusedFieldWithinItsLimit) {
    auto field = make("NameInput");
    auto label = make("Text", field.get());
    auto& input = field->AddComponent<InputField>();
    input.textComponent = &label->AddComponent<Text>();
    input.characterLimit = 5;
    std::string ended;
    int changes = 0;
    input.onValueChanged.AddListener([&](const std::string&) { ++changes; });
    input.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // The press is followed by a Tick before focus is checked, and typing comes after that, since
    // typed text goes to the focused field.
    engine.input().PressControl(*field);
    engine.Tick();
    EXPECT_TRUE(input.isFocused());
    engine.input().TypeText("héllo world");
    engine.Tick();
    // The limit counts characters, not bytes: "héllo" is five characters but six bytes in UTF-8,
    // and cutting at five bytes would lose the "o".
    EXPECT_EQ(input.text, "héllo");
    EXPECT_EQ(ended, "héllo");
    EXPECT_EQ(label->GetComponent<Text>()->text, "héllo");
    // The text typed in one go raises a single change, not one per character.
    EXPECT_EQ(changes, 1);
}
