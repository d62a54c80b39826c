/*
 * Checks the order in which the runtime calls behaviours, how scenes replace one another, who may
 * hold a singleton slot, and how transforms are linked. Recorder components append each callback
 * to one shared list, which the fixture owns and the tests compare whole, clearing it between
 * phases. Time moves only when a test calls Step, so anything deferred to the end of a frame can
 * be observed both before and after it happens. The singleton tests share static pointers that
 * outlive a Runtime, so they reset them by hand where a stale one would matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

// Points at the running fixture's list and is null outside it, so a Recorder may be used only in
// tests built on LifecycleTest.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Behaviour {
public:
    // Read when each callback fires. Setting it after AddComponent is too late for Awake and
    // OnEnable, unless a BuildScope or a scene builder is holding those back.
    std::string tag = "r";
    void Awake() override { gCalls->push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls->push_back(tag + ".OnEnable"); }
    void Start() override { gCalls->push_back(tag + ".Start"); }
    void Update() override {
        if (logUpdates) gCalls->push_back(tag + ".Update");
    }
    void LateUpdate() override {
        if (logUpdates) gCalls->push_back(tag + ".LateUpdate");
    }
    void OnDisable() override { gCalls->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls->push_back(tag + ".OnDestroy"); }
    // Silences only Update and LateUpdate, so tests about other callbacks can step frames without
    // filling the list.
    bool logUpdates = true;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // The Runtime is a local of the test body and is gone by now, so callbacks fired while it
    // shuts down still had a list to write to.
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

}  // namespace

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first Step,
// where it comes ahead of that frame's Update, and the second Step does not repeat it.
TEST_F(LifecycleTest, OrderWithinTheFirstFrames) {
    Runtime rt;
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    rt.Step(1 / 60.f);
    rt.Step(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, BuilderWiresFieldsBeforeAwake) {
    Runtime rt;
    {
        // While this scope is open AddComponent holds Awake and OnEnable back; closing it runs
        // them, and by then the tag has been set.
        BuildScope scope;
        auto* r = GameObject::Create("a")->AddComponent<Recorder>();
        EXPECT_TRUE(calls.empty());
        r->tag = "wired";
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    Runtime rt;
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is itself active, but its inactive parent keeps it asleep, and stepping a frame
    // does not change that.
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>()->logUpdates = false;
    rt.Step(1 / 60.f);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // Awake runs once in a behaviour's life, so switching off and on again yields only OnDisable
    // and OnEnable.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Runtime rt;
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->logUpdates = false;
    WeakRef<GameObject> ref(go);
    rt.Step(1 / 60.f);
    calls.clear();
    Destroy(go);
    EXPECT_TRUE(calls.empty());
    // The object can still be read through the raw pointer until the next Step removes it, though
    // the weak reference already gives null.
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_TRUE(ref.Get() == nullptr);  // reads as gone at once
    rt.Step(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneAndKeepsPersistentObjects) {
    Runtime rt;
    SceneManager::Register("One", [] {
        auto* a = GameObject::Create("one");
        a->AddComponent<Recorder>()->tag = "one";
        auto* keep = GameObject::Create("keep");
        keep->AddComponent<Recorder>()->tag = "keep";
        DontDestroyOnLoad(keep);
    });
    SceneManager::Register("Two", [] { GameObject::Create("two")->AddComponent<Recorder>()->tag = "two"; });
    std::vector<std::string> changes;
    SceneManager::activeSceneChanged().Add([&](Scene* from, Scene* to) {
        changes.push_back((from ? from->name() : "-") + ">" + to->name());
    });
    SceneManager::LoadSceneNow("One");
    // The cast holds because this run contains nothing but Recorders. With updates silenced, the
    // kept object adds nothing to the lists compared later.
    for (auto* b : rt.Behaviours()) static_cast<Recorder*>(b)->logUpdates = false;
    rt.Step(1 / 60.f);
    calls.clear();
    SceneManager::LoadScene("Two");  // takes effect at the end of the frame
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    rt.Step(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // The old scene is torn down completely before the new one wakes, all within one Step. "keep"
    // is absent because it was neither disabled nor destroyed, and "two.Start" has to wait for the
    // next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    // "Untitled" is the scene a new Runtime starts with, so the first load reports it as the one
    // being left.
    EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>One", "One>Two"}));
    calls.clear();
    rt.Step(1 / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"two.Start", "two.Update", "two.LateUpdate"}));
}

TEST(SceneLoad, ActivationIsHeldWithProgressAtNinetyPercent) {
    Runtime rt;
    SceneManager::Register("Held", [] { GameObject::Create("held"); });
    // Loading fills 0.9 of the progress over these frames, so each of the four adds 0.225. The
    // fifth and sixth frames stay at 0.9 because activation is held.
    SceneManager::SetLoadFrames(4);
    auto op = SceneManager::LoadSceneAsync("Held");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; i++) {
        rt.Step(1 / 60.f);
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.225f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("held"), nullptr);
    op->allowSceneActivation = true;
    // Once allowed, a single frame activates the scene and moves progress from 0.9 to 1.
    rt.Step(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("held"), nullptr);
}

namespace {
class Keeper : public Behaviour {
public:
    static Keeper* instance;
    void Awake() override { ClaimSingleton(instance, this, engine::SingletonRule::Persistent); }
    // A refused copy runs this too when it is destroyed. ReleaseSingleton clears the slot only for
    // its current holder, so the first Keeper stays registered.
    void OnDestroy() override { ReleaseSingleton(instance, this); }
};
Keeper* Keeper::instance = nullptr;
}  // namespace

TEST(Singleton, SecondCopyIsRefusedAndTheFirstSurvivesSceneLoads) {
    Runtime rt;
    SceneManager::Register("WithKeeper", [] { GameObject::Create("keeper")->AddComponent<Keeper>(); });
    SceneManager::LoadSceneNow("WithKeeper");
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    // The builder runs again and makes a second Keeper, whose claim in Awake is refused because
    // the persistent first one still holds the slot.
    SceneManager::LoadSceneNow("WithKeeper");
    // Lets a deferred destroy of the refused copy finish before the behaviours are counted.
    rt.Step(1 / 60.f);
    EXPECT_EQ(Keeper::instance, first);
    int keepers = 0;
    for (auto* b : rt.Behaviours())
        if (dynamic_cast<Keeper*>(b)) keepers++;
    EXPECT_EQ(keepers, 1);
}

namespace {
// Makes no claim of its own in Awake, so the test can make the claims by hand and choose their
// order.
struct Board : Behaviour {
    static Board* single;
};
Board* Board::single = nullptr;
}  // namespace

// Scene objects that wake again with their scene take the slot; kept ones refuse a second.
TEST(Singleton, RulesDecideWhoHoldsTheSlot) {
    Runtime rt;
    struct Case {
        SingletonRule rule;
        bool secondWins;
        // A refused claim also marks the second's whole game object destroyed, not just the
        // component.
        bool secondSurvives;
    };
    const Case cases[] = {
        {SingletonRule::NewestWins, true, true},
        {SingletonRule::FirstStays, false, false},
        {SingletonRule::Persistent, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        Board::single = nullptr;
        auto* first = GameObject::Create("first")->AddComponent<Board>();
        auto* second = GameObject::Create("second")->AddComponent<Board>();
        EXPECT_TRUE(ClaimSingleton(Board::single, first, c.rule));
        EXPECT_EQ(ClaimSingleton(Board::single, second, c.rule), c.secondWins);
        EXPECT_EQ(Board::single, c.secondWins ? second : first);
        EXPECT_EQ(second->gameObject()->IsDestroyed(), !c.secondSurvives);
        // Releasing the first empties the slot only if the first still holds it. Under NewestWins
        // the second has taken over and stays.
        ReleaseSingleton(Board::single, first);
        EXPECT_EQ(Board::single == nullptr, !c.secondWins);
        Destroy(first->gameObject());
        Destroy(second->gameObject());
        rt.Step(1 / 60.f);
    }
    // The static outlives this Runtime and would otherwise keep pointing at a destroyed Board.
    Board::single = nullptr;
}

// A missing object the design expects is a logged wiring mistake; an optional one is quiet.
TEST(Singleton, ExpectedLogsTheMissingClassAndCallerOptionalStaysQuiet) {
    Board::single = nullptr;
    {
        LogCapture log;
        EXPECT_EQ(Expected(Board::single), nullptr);
        EXPECT_TRUE(log.Contains("Board is missing in")) << log.Text();
        // The message names the file of the code that called Expected, so the log leads to the
        // place that needed the object.
        EXPECT_TRUE(log.Contains("LifecycleTest.cpp:")) << log.Text();
    }
    {
        LogCapture log;
        EXPECT_EQ(Optional(Board::single), nullptr);
        EXPECT_EQ(log.Text(), "");
    }
    Runtime rt;
    Board::single = GameObject::Create("board")->AddComponent<Board>();
    // A new capture, so only what Expected logs for a present object could show up in it.
    LogCapture log;
    EXPECT_EQ(Expected(Board::single), Board::single);
    EXPECT_EQ(log.Text(), "");
    Board::single = nullptr;
}

TEST(Hierarchy, SiblingOrderAndFind) {
    Runtime rt;
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    GameObject::Create("leaf", b->transform());
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    // Moves a from index 0 to 1, and b shifts down to 0.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(GameObject::Find("root/b/leaf")->name(), "leaf");
    b->SetActive(false);
    // The leaf was never switched off itself; its inactive parent b is enough to hide it from
    // GameObject::Find.
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    EXPECT_NE(root->transform()->Find("b/leaf"), nullptr);  // Transform::Find sees inactive ones
}

TEST(Hierarchy, ReparentingKeepsWorldPosition) {
    Runtime rt;
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({100, 50});
    p->transform()->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({120, 70});
    // The world position is kept by recomputing the local one: (120 - 100) / 2 = 10 and (70 - 50)
    // / 2 = 10. The scale is likewise divided by the parent's, 1 / 2 = 0.5.
    c->transform()->SetParent(p->transform());
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 10);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 10);
    EXPECT_FLOAT_EQ(c->transform()->position().x, 120);
    EXPECT_FLOAT_EQ(c->transform()->localScale().x, 0.5f);
    p->transform()->SetParent(c->transform());  // a cycle is refused
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST(SceneLoad, ADirectLoadDropsAHeldBackgroundLoad) {
    Runtime rt;
    SceneManager::Register("HeldA", [] { GameObject::Create("a"); });
    SceneManager::Register("DirectB", [] { GameObject::Create("b"); });
    SceneManager::Register("LaterC", [] { GameObject::Create("c"); });
    auto held = SceneManager::LoadSceneAsync("HeldA");
    held->allowSceneActivation = false;
    rt.StepFrames(3);
    // The direct load cancels the waiting one for good: HeldA never activates and its operation
    // never reports done.
    SceneManager::LoadSceneNow("DirectB");
    auto later = SceneManager::LoadSceneAsync("LaterC");
    rt.StepFrames(20);
    EXPECT_FALSE(held->isDone());
    EXPECT_TRUE(later->isDone());  // not stuck behind the dropped one
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "LaterC");
}
