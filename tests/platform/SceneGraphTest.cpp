/*
 * Steps a TestApp through frames and checks when the scene graph acts on what it is asked.
 * Destroying a node or loading a scene is only a request, carried out by the end of the frame, so
 * tests look both before and after a call to Frames. Other tests cover the order of component
 * hooks, world and local positions under a parent, and loads that are held back before they
 * activate.
 */
#include "platform/Scene.h"
#include "platform/Template.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Writes each hook call to a journal owned by the test, as the tag and the hook's name, such as
// a:Awake. Without a journal it records nothing, so hooks that run before the journal is set are
// lost.
struct Hooks : engine::Component {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void Note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

} // namespace

TEST(SceneGraph, RemovalIsRequestedNowAndDoneAtTheEndOfTheFrame) {
    TestApp t;
    auto& node = t.Root("piece");
    auto& c = node.AddComponent<Hooks>();
    engine::Ref<engine::Node> nodeRef(node);
    engine::Ref<Hooks> compRef(c);
    node.Destroy();
    EXPECT_FALSE(nodeRef) << "a Ref reads as absent while removal is pending";
    // The component's Ref turns false as well, though only its node was destroyed.
    EXPECT_FALSE(compRef);
    EXPECT_EQ(t.app().scenes().GetActiveScene().roots().size(), 1u) << "still there until the frame ends";
    t.Frames(1);
    EXPECT_TRUE(t.app().scenes().GetActiveScene().roots().empty());
}

TEST(SceneGraph, HooksRunInLifecycleOrder) {
    TestApp t;
    std::vector<std::string> journal;
    auto& node = t.Root("n");
    // The node is made inactive before the component is added, so that Awake and OnEnable hold off
    // until the journal and the tag are set.
    node.SetActive(false);
    auto& c = node.AddComponent<Hooks>();
    c.journal = &journal;
    c.tag = "a";
    EXPECT_TRUE(journal.empty()) << "an inactive node wakes nothing";
    node.SetActive(true);
    t.Frames(1);
    node.Destroy();
    // This frame runs the teardown hooks but no second Update: a node waiting for removal is not
    // updated again.
    t.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                 "a:OnDisable", "a:OnDestroy"}));
}

TEST(SceneGraph, TemplateComponentsWakeOnceTheHierarchyIsBuilt) {
    TestApp t;
    struct Reader : engine::Component {
        // Three outcomes can be told apart: -1 if Awake never ran, 0 if it ran before the builder
        // set the value, and 7 if it ran after.
        int seenAtAwake = -1;
        int value = 0;
        void Awake() override { seenAtAwake = value; }
    };
    engine::Template tmpl{"Piece", [](engine::Node& root) {
                              auto& r = root.AddComponent<Reader>();
                              r.value = 7;
                              root.CreateChild("Glow");
                          }};
    auto& parent = t.Root("Board");
    parent.SetLocalPosition({100, 0, 0});
    // The position given is in world space even though a parent is named: under a parent at x =
    // 100, world x = 10 is local x = -90.
    auto& clone = t.app().sceneGraph().Instantiate(tmpl, engine::Vec3{10, 20, 0}, &parent);
    EXPECT_EQ(clone.name(), "Piece");
    EXPECT_EQ(clone.GetComponent<Reader>()->seenAtAwake, 7);
    EXPECT_EQ(clone.position(), (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(clone.localPosition(), (engine::Vec3{-90, 20, 0}));
    EXPECT_NE(clone.FindChild("Glow"), nullptr);
}

TEST(SceneGraph, WorldTransformComposesThroughParents) {
    TestApp t;
    auto& parent = t.Root("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    auto& child = parent.CreateChild("c");
    child.SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (10, 0), giving (10, 2).
    EXPECT_NEAR(child.position().x, 10, 1e-4);
    EXPECT_NEAR(child.position().y, 2, 1e-4);
    // Setting a world position goes the other way through the parent, undoing its offset, rotation
    // and scale.
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-4);
    EXPECT_NEAR(child.position().y, 0, 1e-4);
}

TEST(SceneGraph, SceneLoadReplacesEverythingButKeptAliveNodes) {
    TestApp t;
    int built = 0;
    // The number is the index a scene can be loaded by, so LoadScene(1) below means B. The counter
    // shows that A's builder runs for its own load only.
    t.app().scenes().Register({"A", 0, [&](engine::Scene& s) {
                                   ++built;
                                   s.CreateRoot("fromA");
                               }});
    t.app().scenes().Register({"B", 1, [&](engine::Scene& s) { s.CreateRoot("fromB"); }});
    ASSERT_TRUE(t.app().scenes().LoadScene("A"));
    t.Frames(1);
    auto& kept = t.Root("kept");
    t.app().sceneGraph().DontDestroyOnLoad(kept);
    engine::Ref<engine::Node> keptRef(kept);
    ASSERT_TRUE(t.app().scenes().LoadScene(1));
    EXPECT_EQ(t.app().scenes().GetActiveScene().name(), "A") << "the load waits for the end of the frame";
    t.Frames(1);
    const auto& scene = t.app().scenes().GetActiveScene();
    EXPECT_EQ(scene.name(), "B");
    // The kept node is still alive, but it is not among the new scene's roots.
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "fromB");
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(built, 1);
}

TEST(SceneGraph, AsyncLoadStopsAtNineTenthsUntilActivationIsAllowed) {
    TestApp t;
    t.app().scenes().Register({"Loading", 0, nullptr});
    t.app().scenes().Register({"Game", 1, [](engine::Scene& s) { s.CreateRoot("board"); }});
    auto op = t.app().scenes().LoadSceneAsync(1);
    // This has to come before the first frame, or the load could finish by itself.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](engine::AsyncOperation&) { completed = true; });
    t.Frames(20);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->SetAllowSceneActivation(true);
    // The scene was ready and only waiting, so one frame is enough to activate it.
    t.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(t.app().scenes().GetActiveScene().name(), "Game");
}

TEST(SceneGraph, FramesOfABackgroundLoadAndTheFirstOfEachLoadedSceneNeedNotKeepTime) {
    TestApp t;
    auto& scenes = t.app().scenes();
    scenes.Register({"Loading", 0, nullptr});
    scenes.Register({"Game", 1, nullptr});
    EXPECT_FALSE(scenes.LoadingInBackground());
    auto op = scenes.LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    EXPECT_TRUE(scenes.LoadingInBackground());
    // Stops one frame short of the limit, so the two checks around the next frame pin down exactly
    // where it lies.
    t.Frames(engine::SceneManager::kUnpacedLoadFrames - 1);
    EXPECT_TRUE(scenes.LoadingInBackground());
    t.Frames(1);
    EXPECT_FALSE(scenes.LoadingInBackground()) << "a load held back for good paces its frames again";
    // The first load is still held back; this one is not, and it completes in a single frame all
    // the same.
    auto next = scenes.LoadSceneAsync(0);
    t.Frames(1);
    EXPECT_TRUE(next->isDone());
    EXPECT_FALSE(scenes.LoadingInBackground());
    EXPECT_TRUE(scenes.JustActivated()) << "the loaded scene's first frame starts at once";
    t.Frames(1);
    // The flag lasts for one frame after an activation. The plain LoadScene below must raise it
    // too.
    EXPECT_FALSE(scenes.JustActivated());
    scenes.LoadScene("Game");
    t.Frames(1);
    EXPECT_TRUE(scenes.JustActivated());
}
