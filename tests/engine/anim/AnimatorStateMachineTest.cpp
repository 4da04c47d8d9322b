/*
 * Drives the state machine directly with step times in seconds, without a scene object, so that
 * times and blends can be checked as exact numbers. A test builds a controller, from JSON or by
 * hand, and gives it to a machine; it then sets parameters, calls Step to take transitions and
 * advance time, and reads the state info or calls Sample for the animated values. Parameters are
 * addressed by interned ids, while states are compared by name. Mistakes in the controller's data
 * surface when the machine is constructed.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/InternedString.h"
#include "engine/serialize/JsonReader.h"

namespace Engine {
namespace {

// A panel controller: Hidden -(show)-> Showing (0.5 s clip) -> Shown; Shown -(hide)-> Hiding -> Hidden.
std::shared_ptr<AnimatorController> PanelController(float transition = 0) {
    auto c = std::make_shared<AnimatorController>();
    // Only the transition from Hidden to Showing takes this duration; 0.2 becomes "0.200000" in
    // the JSON text.
    const std::string t = std::to_string(transition);
    // The show and hide clips give no length and run to their last key at 0.5 s, while fast states
    // its own 0.1 s because its one key is at 0. The last transition has no "from", so it can be
    // taken whichever state is current.
    FromJson(R"({
      "parameters": [ {"name": "show", "type": 3}, {"name": "hide", "type": 3}, {"name": "type", "type": 1} ],
      "clips": [
        {"name": "show", "curves": [ {"path": "", "property": "CanvasGroup.alpha",
                                       "curve": {"keys": [ {"t": 0, "v": 0}, {"t": 0.5, "v": 1} ]}} ]},
        {"name": "hide", "curves": [ {"path": "", "property": "CanvasGroup.alpha",
                                       "curve": {"keys": [ {"t": 0, "v": 1}, {"t": 0.5, "v": 0} ]}} ]},
        {"name": "fast", "length": 0.1, "curves": [ {"path": "Child", "property": "GameObject.active",
                                       "curve": {"keys": [ {"t": 0, "v": 1} ]}} ]}
      ],
      "layers": [ {"name": "Base", "defaultState": "Hidden",
        "states": [ {"name": "Hidden"}, {"name": "Showing", "clip": "show"}, {"name": "Shown"},
                    {"name": "Hiding", "clip": "hide"}, {"name": "Fast", "clip": "fast"} ],
        "transitions": [
          {"from": "Hidden", "to": "Showing", "duration": )" + t + R"(, "conditions": [ {"parameter": "show"} ]},
          {"from": "Showing", "to": "Shown", "hasExitTime": true, "exitTime": 1},
          {"from": "Shown", "to": "Hiding", "conditions": [ {"parameter": "hide"} ]},
          {"from": "Hiding", "to": "Hidden", "hasExitTime": true},
          {"to": "Fast", "conditions": [ {"parameter": "type", "mode": 4, "threshold": 1} ]}
        ] } ]
    })", *c);
    return c;
}

TEST(AnimatorStateMachine, ATriggerStartsTheStateAndIsSpent) {
    AnimatorStateMachine sm(PanelController());
    EXPECT_TRUE(sm.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    sm.SetTrigger(InternId("show"));
    sm.Step(0.1f);
    auto info = sm.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Showing"));
    // The trigger is taken and the new state advanced within the same Step: 0.1 s of a 0.5 s clip
    // is 0.2.
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5);
    // A trigger can be read as a bool that is true while it is pending, so false here means that
    // the transition consumed it.
    EXPECT_FALSE(sm.GetBool(InternId("show")));
    // The spent trigger does not start the show again after the state ran out.
    for (int i = 0; i < 10; ++i) sm.Step(0.1f);
    EXPECT_TRUE(sm.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
}

TEST(AnimatorStateMachine, SamplesTheCurrentClipAndBlendsDuringATransition) {
    AnimatorStateMachine sm(PanelController(0.2f));
    std::vector<float> values;
    std::vector<std::uint8_t> written;
    sm.Sample(values, written);
    // Two bindings come from three clips, because show and hide animate the same path and property
    // and share one slot. Slot 0 is the alpha and slot 1 the child's active flag; written tells
    // which slots Sample filled.
    ASSERT_EQ(sm.Bindings().size(), 2u);
    EXPECT_FALSE(written[0]);  // the default state has no clip

    sm.SetTrigger(InternId("show"));
    sm.Step(0.1f);
    EXPECT_TRUE(sm.IsInTransition(0));
    EXPECT_TRUE(sm.GetNextAnimatorStateInfo(0).IsName("Showing"));
    sm.Sample(values, written);
    ASSERT_TRUE(written[0]);
    // The transition is halfway, 0.1 of 0.2 s, yet alpha is the clip's full 0.1 / 0.5 = 0.2.
    // Hidden has no clip and so contributes nothing; mixing in a zero at half weight would give
    // 0.1.
    EXPECT_NEAR(values[0], 0.2f, 1e-5);  // only the next state animates alpha
    sm.Step(0.15f);
    EXPECT_FALSE(sm.IsInTransition(0));
    EXPECT_TRUE(sm.GetCurrentAnimatorStateInfo(0).IsName("Showing"));
    // Time spent in the transition counts for the new state: 0.1 + 0.15 = 0.25 s of 0.5 s is 0.5,
    // although the transition itself ended at 0.2 s.
    EXPECT_NEAR(sm.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
}

TEST(AnimatorStateMachine, ExitTimeAndAnyStateTransitionsWithIntConditions) {
    AnimatorStateMachine sm(PanelController());
    sm.SetTrigger(InternId("show"));
    sm.Step(0.3f);
    sm.Step(0.3f);  // normalized 1.2: the exit transition fires on the next step
    sm.Step(0.01f);
    EXPECT_TRUE(sm.GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    sm.SetInteger(InternId("type"), 1);
    EXPECT_EQ(sm.GetInteger(InternId("type")), 1);
    sm.Step(0.01f);
    EXPECT_TRUE(sm.GetCurrentAnimatorStateInfo(0).IsName("Fast"));
    // Reset returns the parameters to their defaults as well as the layer to its default state. If
    // type stayed 1, the next Step could go straight back to Fast.
    sm.Reset();
    EXPECT_TRUE(sm.GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
    EXPECT_EQ(sm.GetInteger(InternId("type")), 0);
}

TEST(AnimatorStateMachine, ConditionModesCompareBoolsAndIntsWithTheirThresholds) {
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;
        bool moves;
    };
    const Case cases[] = {
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 2, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Less, 2, 1, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 2, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 2, 2, false},
    };
    for (const Case& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        c->parameters.push_back({"p", k.type, 0});
        // A default of 1 for IfNot, so that only the value set below can satisfy it.
        if (k.mode == AnimatorConditionMode::IfNot) c->parameters[0].defaultValue = 1;
        AnimatorLayer layer{"L", "", 1, {{"A", "", 1}, {"B", "", 1}}, {}};
        // No exit time and a duration of 0, so the condition alone decides and a single short Step
        // is enough to finish the move to B.
        layer.transitions.push_back({"A", "B", false, 1, 0, {{"p", k.mode, k.threshold}}});
        c->layers.push_back(layer);
        AnimatorStateMachine sm(c);
        if (k.type == AnimatorParameterType::Bool) sm.SetBool(InternId("p"), k.value != 0);
        else sm.SetInteger(InternId("p"), static_cast<int>(k.value));
        sm.Step(0.01f);
        EXPECT_EQ(sm.GetCurrentAnimatorStateInfo(0).IsName("B"), k.moves)
            << static_cast<int>(k.mode) << " " << k.threshold << " " << k.value;
    }
}

TEST(AnimatorStateMachine, AStateWithoutAClipCountsAsFinished) {
    AnimatorStateMachine sm(PanelController());
    // True before the first Step. There is no length to divide by, and reporting 1 lets code that
    // waits for a state to finish go on at once.
    EXPECT_FLOAT_EQ(sm.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

TEST(AnimatorStateMachine, UnknownNamesInTheDataFailClearly) {
    auto c = PanelController();
    c->layers[0].transitions[0].to = "Nowhere";
    EXPECT_THROW(
        {
            try {
                AnimatorStateMachine sm(c);
            } catch (const ArgumentError& e) {
                // The message is checked inside and the exception thrown on, so that the outer
                // EXPECT_THROW still sees its type.
                EXPECT_STREQ(e.what(), "animator: layer 'Base' has no state named 'Nowhere'");
                throw;
            }
        },
        ArgumentError);
    // A new controller for each mistake, so that the previous one cannot be what makes the
    // constructor throw.
    c = PanelController();
    c->layers[0].transitions[0].conditions[0].parameter = "missing";
    EXPECT_THROW(AnimatorStateMachine{c}, ArgumentError);
    c = PanelController();
    c->layers[0].states[1].clip = "missing";
    EXPECT_THROW(AnimatorStateMachine{c}, ArgumentError);
}

TEST(AnimatorStateMachine, ALaterLayerOverridesByItsWeight) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip a{"a", 1, true, {{"", "X", AnimationCurve::Constant(2)}}};
    AnimationClip b{"b", 1, true, {{"", "X", AnimationCurve::Constant(4)}}};
    c->clips = {a, b};
    c->layers.push_back({"L0", "", 1, {{"S", "a", 1}}, {}});
    c->layers.push_back({"L1", "", 0.5f, {{"S", "b", 1}}, {}});
    AnimatorStateMachine sm(c);
    std::vector<float> values;
    std::vector<std::uint8_t> written;
    sm.Step(0.1f);
    sm.Sample(values, written);
    // The second layer moves the first one's value towards its own by its weight: 2 + (4 - 2) *
    // 0.5 = 3. Both curves are constant, so the result does not depend on the time stepped.
    EXPECT_FLOAT_EQ(values[0], 3.f);
    // One Step advances the later layer too, not just the base layer.
    EXPECT_GT(sm.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.f);
}

}  // namespace
}  // namespace Engine
