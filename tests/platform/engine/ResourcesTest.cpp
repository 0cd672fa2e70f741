// Text and settings assets, templates, and their bad-input answers.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Builds a small asset folder for each test and starts the engine on it.
class ResourcesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets = dataDir + "/assets";
    Write("Resources/Table/CatTable.csv", "id,name\n1,Momo\n");
    Write("Resources/Settings/FrameworkSettings.json", R"({"zeta": 1, "alpha": {"b": 2, "a": 3}})");
    Write("Resources/Settings/Broken.json", R"({"open": )");
    // Lies beside the Resources folder, so the paths with "../" in the tests below aim at
    // something that exists.
    Write("secret.txt", "outside");
    // Comes last, so the engine starts with the new asset path and the files already in place.
    RestartEngine(assets);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = assets + "/" + rel;
    // An ofstream does not create missing folders, so they are made first.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string assets;
};

// Records at Awake whether its sibling "Ear" was there. It has to sit on a child object, because
// Awake goes through the parent without a check.
struct Tail : Behaviour {
  bool awakeSawSibling = false;
  void Awake() override { awakeSawSibling = transform()->parent()->Find("Ear") != nullptr; }
};

}  // namespace

TEST_F(ResourcesTest, TextAssetsLoadByPathWithoutExtensionAndAreShared) {
  auto table = Resources::Load<TextAsset>("Table/CatTable");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->name(), "CatTable");
  EXPECT_EQ(table->text(), "id,name\n1,Momo\n");
  // The comparison is of pointers: a second load must answer the same object, not an equal copy.
  EXPECT_EQ(Resources::Load<TextAsset>("Table/CatTable"), table);
}

TEST_F(ResourcesTest, AMissingOrEscapingPathAnswersNullWithOneLineNamingIt) {
  for (const char* path : {"Table/Missing", "../secret", "/etc/passwd", "Table/../../secret"}) {
    SCOPED_TRACE(path);
    ClearLogs();
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    // The warning has to contain the path exactly as the caller gave it.
    EXPECT_EQ(CountLogs(path, LogType::Warning), 1);
  }
}

TEST_F(ResourcesTest, SettingsLoadByTypeNameKeepingKeyOrder) {
  auto settings = Resources::LoadSettingsJson("FrameworkSettings");
  ASSERT_TRUE(settings.is_object());
  // The file has "zeta" before "alpha" and "b" before "a"; an object that sorts its keys would
  // give "alpha" and "a" here.
  EXPECT_EQ(settings.begin().key(), "zeta");
  EXPECT_EQ(settings["alpha"].begin().key(), "b");
}

TEST_F(ResourcesTest, AMissingOrMalformedSettingsFileAnswersNullAndNamesTheFile) {
  struct Row {
    const char* type;
    // Each cause has its own text, so a path that leaves the folder is told apart from a file that
    // is absent or malformed.
    const char* logged;
  };
  for (Row row :
       {Row{"Broken", "Broken.json is malformed"}, Row{"Absent", "Absent.json"}, Row{"../secret", "refused"}}) {
    SCOPED_TRACE(row.type);
    ClearLogs();
    EXPECT_TRUE(Resources::LoadSettingsJson(row.type).is_null());
    EXPECT_EQ(CountLogs(row.logged, LogType::Error), 1);
  }
}

TEST_F(ResourcesTest, TemplatesInstantiateWithTheirNamesAndWakeOnceComplete) {
  Templates::Register("Cat/Cat_001", [](GameObject& root) {
    // Tail is added before "Ear" exists, so its Awake can find the sibling only if waking waits
    // until the whole builder has run.
    GameObject* body = GameObject::Create("Body", root.transform());
    body->AddComponent<Tail>();
    GameObject::Create("Ear", root.transform());
  });
  GameObject* parent = GameObject::Create("Holder");
  parent->transform()->SetLocalPosition({5, 0, 0});
  GameObject* cat = Resources::Instantiate("Cat/Cat_001", parent->transform());
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->name(), "Cat_001");
  EXPECT_EQ(cat->transform()->parent(), parent->transform());
  // The holder stands at x = 5 and the new object has no offset of its own, so its world position
  // is 5 too.
  EXPECT_EQ(cat->transform()->position().x, 5.0f);
  EXPECT_TRUE(cat->activeInHierarchy());
  EXPECT_TRUE(cat->GetComponentInChildren<Tail>()->awakeSawSibling);
  EXPECT_EQ(cat->templatePath(), "Cat/Cat_001");

  // Copying works through the template path the object carries, which is why an object made with
  // GameObject::Create is refused in the next test.
  GameObject* copy = Object::Instantiate(cat);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Cat_001");
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(Object::FindObjectsOfType<Tail>().size(), 2u);
}

TEST_F(ResourcesTest, AMissingTemplateOrAPlainObjectCannotBeInstantiated) {
  EXPECT_EQ(Resources::Instantiate("Cat/Cat_999"), nullptr);
  EXPECT_EQ(CountLogs("'Cat/Cat_999'", LogType::Error), 1);
  EXPECT_EQ(Object::Instantiate(GameObject::Create("Plain")), nullptr);
  EXPECT_EQ(CountLogs("'Plain' was not made from a template", LogType::Error), 1);
}

TEST_F(ResourcesTest, ABuilderThatThrowsLeavesNothingBehind) {
  Templates::Register("Bad/Half", [](GameObject& root) {
    GameObject::Create("Part", root.transform());
    // Thrown after "Part" has been made, so there is something to clean up.
    throw std::runtime_error("builder failed");
  });
  EXPECT_EQ(Resources::Instantiate("Bad/Half"), nullptr);
  EXPECT_EQ(GameObject::Find("Part"), nullptr);
  // Every game object has a Transform, so a count of 0 shows that the root has gone along with its
  // child.
  EXPECT_EQ(Object::FindObjectsOfType<Transform>(true).size(), 0u);
  EXPECT_TRUE(LogContains("builder failed"));
}

TEST_F(ResourcesTest, PathsComeFromTheEnvironmentAndTheOptions) {
  EXPECT_EQ(Application::persistentDataPath(), dataDir);
  EXPECT_EQ(Application::streamingAssetsPath(), assets + "/StreamingAssets");
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/logs/cushion.log"));
  // This folder is used just as given, while "/cushion" is added to the one from XDG_DATA_HOME.
  setenv("CUSHION_DATA_DIR", "/somewhere/else", 1);
  EXPECT_EQ(Application::ResolveDataPath(), "/somewhere/else");
  unsetenv("CUSHION_DATA_DIR");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(Application::ResolveDataPath(), "/xdg/cushion");
  // A relative XDG_DATA_HOME, or no HOME at all, never makes a folder relative
  // to wherever the game was started.
  const char* home = std::getenv("HOME");
  // Keeps a copy of the text, because the pointer from getenv may no longer be valid once setenv
  // changes HOME.
  const std::string keptHome = home ? home : "";
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(Application::ResolveDataPath(), "/home/someone/.local/share/cushion");
  unsetenv("HOME");
  // Without HOME no particular folder is expected, only an absolute path that has "cushion" in it.
  EXPECT_EQ(Application::ResolveDataPath().front(), '/');
  EXPECT_NE(Application::ResolveDataPath().find("cushion"), std::string::npos);
  if (home) setenv("HOME", keptHome.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  // The environment belongs to the whole process, so it is put back for whatever runs after this
  // test.
  setenv("CUSHION_DATA_DIR", dataDir.c_str(), 1);
}

TEST_F(ResourcesTest, AnUnwritableDataFolderIsLoggedAndTheGameRunsOn) {
  // A plain file where a folder is needed makes creating "blocker/data" fail even for a user whom
  // permissions would not stop.
  std::ofstream(dataDir + "/blocker") << "a file, not a folder";
  engine::Engine::Shutdown();
  ClearLogs();
  EngineOptions options;
  options.clock = &clock;
  options.dataPath = dataDir + "/blocker/data";
  options.assetsPath = assets;
  Engine::Start(options);
  EXPECT_EQ(CountLogs(dataDir + "/blocker/data", LogType::Error) >= 1, true);
  PlayerPrefs::SetInt("k", 1);
  // Each frame end meets the unsaved value again, yet the failure may be logged only once.
  StepFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1) << "kept in memory";
  EXPECT_EQ(CountLogs("cannot be saved", LogType::Error), 1) << "one line, not one per frame";
}

TEST_F(ResourcesTest, LinesFromManyThreadsAllReachTheLogFileAndTheListeners) {
  // Atomic because the listener can be called from several worker threads at once.
  std::atomic<int> heard{0};
  int id = Log::AddListener([&](const LogEntry& e) {
    if (e.message.rfind("worker line", 0) == 0) ++heard;
  });
  // Keeps the 400 info lines off stderr; the log file and the listeners must still get them.
  Log::SetStderrLevel(LogType::Warning);
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([w] {
      for (int i = 0; i < 100; ++i) Log::Info("worker line " + std::to_string(w) + "/" + std::to_string(i));
    });
  // Changes the list of listeners while the workers are logging, so that adding and removing
  // overlap with delivery.
  for (int i = 0; i < 50; ++i) Log::RemoveListener(Log::AddListener([](const LogEntry&) {}));
  // The workers must be finished before the counting listener is removed, or late lines would go
  // unheard.
  for (auto& t : workers) t.join();
  Log::RemoveListener(id);
  Log::SetStderrLevel(LogType::Info);
  EXPECT_EQ(heard.load(), 400);
  // The engine is still running, so the lines must have reached the file without waiting for the
  // log to be closed.
  std::ifstream file(dataDir + "/logs/cushion.log");
  int lines = 0;
  for (std::string line; std::getline(file, line);)
    if (line.find("worker line") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 400);
}
