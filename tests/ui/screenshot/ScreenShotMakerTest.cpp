/*
 * Checks the path of a screenshot: ScreenShotMaker renders its cameras into an off-screen target
 * at half the screen size, keeps a centred block, crops it and blends an overlay over it.
 * TakeScreenShot hands the result to a callback at the end of the frame, so those tests step a
 * frame first; TakeCroppedScreenShot returns it at once. The crop, placement and resize arithmetic
 * is tested without a scene. Image rows count from the bottom, and the fixture paints four
 * coloured quadrants so that a shifted or flipped capture gives wrong colours.
 */
#include "ui/screenshot/ScreenShotMaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Display.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/UIToolkit.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;
using Korvi::AnchorHorizontal;
using Korvi::AnchorVertical;
using Korvi::ScreenShotMaker;
using Korvi::ScreenShotOption;

namespace {

constexpr Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

std::shared_ptr<Texture2D> Solid(Color32 c, int w = 1, int h = 1) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->Fill(c);
  return t;
}

// Arguments left out mean centred without offset; the order of the returned list has to match the
// fields of ScreenShotOption.
ScreenShotOption Option(float w, float h, AnchorHorizontal ax = AnchorHorizontal::Center, float ox = 0,
                        AnchorVertical ay = AnchorVertical::Middle, float oy = 0) {
  return {w, h, ax, ox, ay, oy};
}

// A phone-sized screen (1080 x 1920, so captures render at 540 x 960) with a UI
// camera on layer 5 that draws four quadrants: red bottom-left, green
// bottom-right, blue top-left, white top-right.
class ScreenShotTest : public EngineTest {
 protected:
  static constexpr int kUILayer = 5;

  void SetUp() override {
    EngineTest::SetUp();
    UIToolkit::Install(true);
    Screen::SetSize(1080, 1920);
    uiCamera = MakeUI(kUILayer, 10, &panel);
    // Each block is half the design size, and its centre lies a quarter of the design size from
    // the middle, so the four meet at the centre without gap or overlap.
    const int hw = kDesignWidth / 2, hh = kDesignHeight / 2;
    Block(panel, kRed, hw, hh, -hw / 2.0f, -hh / 2.0f);
    Block(panel, kGreen, hw, hh, hw / 2.0f, -hh / 2.0f);
    Block(panel, kBlue, hw, hh, -hw / 2.0f, hh / 2.0f);
    Block(panel, kWhite, hw, hh, hw / 2.0f, hh / 2.0f);
    maker = GameObject::Create("ScreenShotMaker")->AddComponent<ScreenShotMaker>();
    maker->cameras = {uiCamera};
  }

  void TearDown() override {
    // The screen size is global, so it is put back for the tests that run afterwards.
    Screen::SetSize(kDesignWidth, kDesignHeight);
    EngineTest::TearDown();
  }

  static Camera* MakeUI(int layer, float depth, GameObject** panelOut) {
    GameObject* root = UIRoot::CreateWithCamera(layer, depth, "UI Root " + std::to_string(layer));
    GameObject* go = GameObject::Create("Panel", root->transform());
    // The camera draws by layer; a panel or block on another layer would be missing from the
    // captures.
    go->SetLayer(layer);
    go->AddComponent<UIPanel>()->SetDepth(1);
    *panelOut = go;
    return root->GetComponentInChildren<Camera>();
  }

  static void Block(GameObject* panel, Color32 color, int w, int h, float x, float y) {
    GameObject* go = GameObject::Create("Block", panel->transform());
    go->SetLayer(panel->layer());
    go->transform()->SetLocalPosition({x, y, 0});
    auto* t = go->AddComponent<UITexture>();
    t->mainTexture = Solid(color);
    t->SetDimensions(w, h);
  }

  Camera* uiCamera = nullptr;
  GameObject* panel = nullptr;
  ScreenShotMaker* maker = nullptr;
};

struct PixelCase {
  int x, y;
  Color32 color;
};

// The 60 x 40 result of a 200 x 200 request: the centre of the screen, a
// quadrant in each 30 x 20 corner.
const PixelCase kQuadrantPixels[] = {
    {0, 0, kRed},   {29, 19, kRed},  {30, 0, kGreen},  {59, 19, kGreen},
    {0, 20, kBlue}, {29, 39, kBlue}, {30, 20, kWhite}, {59, 39, kWhite},
};

// The 200 request is halved to 100 x 100 and the default crop keeps 60 x 40 from (20, 30), which
// puts the old centre (50, 50) at (30, 20), the corner where the quadrants meet. A failed size
// check leaves only this helper, not the calling test, but does stop it from reading pixels
// outside the image.
void ExpectQuadrants(const Texture2D& shot) {
  ASSERT_EQ(shot.width(), 60);
  ASSERT_EQ(shot.height(), 40);
  for (const PixelCase& c : kQuadrantPixels)
    EXPECT_EQ(shot.GetPixel32(c.x, c.y), c.color) << "at (" << c.x << ", " << c.y << ")";
}

TEST_F(ScreenShotTest, CaptureArrivesAtTheEndOfTheFrameCroppedToTheCentreAndSurvivesAPngRoundTrip) {
  std::shared_ptr<Texture2D> received;
  int calls = 0;
  maker->TakeScreenShot(200, 200, [&](std::shared_ptr<Texture2D> shot) {
    received = std::move(shot);
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  ASSERT_EQ(calls, 1);
  ASSERT_NE(received, nullptr);
  ExpectQuadrants(*received);
  EXPECT_EQ(maker->lastScreenShot, received);
  EXPECT_EQ(uiCamera->targetTexture, nullptr);  // the camera draws onto the screen again
  EXPECT_EQ(RenderTexture::active(), nullptr);

  const std::vector<std::uint8_t> png = received->EncodeToPNG();
  Texture2D loaded;
  ASSERT_TRUE(loaded.LoadImage(png));
  ExpectQuadrants(loaded);
  EXPECT_EQ(loaded.GetPixels32(), received->GetPixels32());

  StepFrames(2);
  EXPECT_EQ(calls, 1);
}

// Asks for one picture from inside Update and notes the frame and render counters at the request
// and at the answer, so the test can tell whether the answer came in the same frame and after its
// rendering.
class AskInUpdate : public Behaviour {
 public:
  ScreenShotMaker* maker = nullptr;
  long askedFrame = -1, answeredFrame = -1, renderedBefore = -1, renderedAtAnswer = -1;
  void Update() override {
    // A frame number of -1 means not asked yet; without this check each further Update would ask
    // again.
    if (askedFrame >= 0) return;
    askedFrame = Time::frameCount();
    renderedBefore = RenderPipeline::frameCount();
    maker->TakeScreenShot(200, 200, [this](std::shared_ptr<Texture2D>) {
      answeredFrame = Time::frameCount();
      renderedAtAnswer = RenderPipeline::frameCount();
    });
  }
};

TEST_F(ScreenShotTest, CaptureAskedDuringAFrameIsAnsweredAfterThatFrameRendered) {
  auto* asker = GameObject::Create("Asker")->AddComponent<AskInUpdate>();
  asker->maker = maker;
  StepFrames(1);
  ASSERT_GE(asker->askedFrame, 0);
  EXPECT_EQ(asker->answeredFrame, asker->askedFrame);
  // One more render than at the request: the picture shows the frame in which it was asked for.
  EXPECT_EQ(asker->renderedAtAnswer, asker->renderedBefore + 1);
}

TEST_F(ScreenShotTest, ScreenSizedFormsCaptureTheWholeScreenAtHalfSizeThenCrop) {
  maker->TakeScreenShot();
  std::shared_ptr<Texture2D> received;
  maker->TakeScreenShot([&](std::shared_ptr<Texture2D> shot) { received = std::move(shot); });
  StepFrames(1);
  // 540 x 960 rendered and read whole; its central 60 % x 40 % kept.
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->width(), 324);
  EXPECT_EQ(received->height(), 384);
  ASSERT_NE(maker->lastScreenShot, nullptr);
  EXPECT_EQ(maker->lastScreenShot->width(), 324);
  EXPECT_EQ(maker->lastScreenShot->height(), 384);
}

struct SizeCase {
  int width, height;
  int expectedWidth, expectedHeight;
};

TEST_F(ScreenShotTest, RequestedSizeIsHalvedAndLimitedToTheRenderAndNothingLeftGivesAnEmptyTexture) {
  // 5000 is halved to 2500 and then limited to 540 or 960; 3 halves to 1.5 and keeps 1. One side
  // without pixels empties both, so 0 x 200 gives 0 x 0 and not 0 x 100.
  const SizeCase cases[] = {
      {200, 200, 100, 100}, {5000, 5000, 540, 960}, {5000, 10, 540, 5}, {3, 3, 1, 1},
      {0, 200, 0, 0},       {200, 0, 0, 0},         {-10, -10, 0, 0},   {1, 1, 0, 0},  // half a pixel truncates to none
  };
  maker->size = 37;  // takes part in no step
  maker->overlay = Solid(kWhite, 8, 8);
  maker->merge = Option(0, 0);  // places nothing, so the sizes below are the capture's own
  const ScreenShotOption whole = Option(1, 1);
  for (const SizeCase& c : cases) {
    auto shot = maker->TakeCroppedScreenShot(c.width, c.height, whole);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), c.expectedWidth) << c.width << " x " << c.height;
    EXPECT_EQ(shot->height(), c.expectedHeight) << c.width << " x " << c.height;
    EXPECT_EQ(static_cast<int>(shot->GetPixels32().size()), c.expectedWidth * c.expectedHeight);
  }
  // Through the routine and the default crop, too.
  std::shared_ptr<Texture2D> received;
  maker->TakeScreenShot(0, 200, [&](std::shared_ptr<Texture2D> shot) { received = std::move(shot); });
  StepFrames(1);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->width(), 0);
  EXPECT_EQ(received->height(), 0);
}

TEST_F(ScreenShotTest, AnOptionOfExactlyOneByOneLeavesTheCaptureUncroppedWhateverItsAnchors) {
  auto shot = maker->TakeCroppedScreenShot(200, 200, Option(1, 1, AnchorHorizontal::Right, 0, AnchorVertical::Top));
  ASSERT_EQ(shot->width(), 100);
  ASSERT_EQ(shot->height(), 100);
  // (49, 49) and (50, 50) lie on either side of the middle, so red next to white shows that the
  // block is still centred.
  EXPECT_EQ(shot->GetPixel32(49, 49), kRed);
  EXPECT_EQ(shot->GetPixel32(50, 50), kWhite);
}

struct CameraOrderCase {
  bool quadrantsFirst;
  Color32 centre;
};

TEST_F(ScreenShotTest, CamerasRenderInArrayOrderAndEachGetsItsOwnTargetBack) {
  GameObject* overPanel = nullptr;
  Camera* over = MakeUI(6, 0, &overPanel);  // lower depth: drawn first on screen, but the array decides here
  Block(overPanel, kBlue, 40, 40, 0, 0);
  // A target that is not null, so that setting it to null after the capture would be noticed.
  auto ownTarget = std::make_shared<RenderTexture>(16, 16);
  over->targetTexture = ownTarget;
  // Last in the array ends up on top: with the quadrants first the blue block covers the centre,
  // otherwise the white quadrant, which begins at (50, 50), covers the block.
  const CameraOrderCase cases[] = {{true, kBlue}, {false, kWhite}};
  for (const CameraOrderCase& c : cases) {
    maker->cameras =
        c.quadrantsFirst ? std::vector<Ref<Camera>>{uiCamera, over} : std::vector<Ref<Camera>>{over, uiCamera};
    auto shot = maker->TakeCroppedScreenShot(200, 200, Option(1, 1));
    EXPECT_EQ(shot->GetPixel32(50, 50), c.centre) << "quadrants first: " << c.quadrantsFirst;
    EXPECT_EQ(over->targetTexture, ownTarget);
    EXPECT_EQ(uiCamera->targetTexture, nullptr);
  }
  // A destroyed camera is passed over.
  Object::DestroyImmediate(over->gameObject());
  // The array still holds the reference to it, so the capture has to check each entry before use.
  auto shot = maker->TakeCroppedScreenShot(200, 200, Option(1, 1));
  EXPECT_EQ(shot->GetPixel32(50, 50), kWhite);
}

struct CropCase {
  ScreenShotOption option;
  int w, h;
  RectInt expected;
};

TEST(ScreenShotOptionTest, CropGivesTheKeptBlockWithTopMeaningTheBottomRows) {
  // The kept size is truncated: 0.6 of 101 gives 60 and 0.4 of 7 gives 2. Offsets shift the block,
  // which is then held inside: Center with 0.1 moves 25 to 35, while Right with 0.3 would start at
  // 80 and is put back to 50. Shares above 1 keep the whole side, and an anchor value outside the
  // enum starts at 0.
  const CropCase cases[] = {
      {ScreenShotOption{}, 100, 100, {20, 30, 60, 40}},
      {ScreenShotOption{}, 540, 960, {108, 288, 324, 384}},
      {ScreenShotOption{}, 101, 7, {20, 2, 60, 2}},
      {Option(0.5f, 0.5f, AnchorHorizontal::Left, 0, AnchorVertical::Top), 100, 100, {0, 0, 50, 50}},
      {Option(0.5f, 0.5f, AnchorHorizontal::Right, 0, AnchorVertical::Bottom), 100, 100, {50, 50, 50, 50}},
      // Offsets are fractions of the whole image, right and up.
      {Option(0.5f, 0.5f, AnchorHorizontal::Center, 0.1f, AnchorVertical::Middle, -0.1f), 100, 100, {35, 15, 50, 50}},
      {Option(0.5f, 0.5f, AnchorHorizontal::Right, 0.3f, AnchorVertical::Top, -0.5f), 100, 100, {50, 0, 50, 50}},
      {Option(1.5f, 2, AnchorHorizontal::Center), 100, 100, {0, 0, 100, 100}},
      {Option(0.5f, 0.5f, static_cast<AnchorHorizontal>(7), 0, static_cast<AnchorVertical>(7)),
       100,
       100,
       {0, 0, 50, 50}},
  };
  for (const CropCase& c : cases)
    EXPECT_EQ(Korvi::ScreenShotOptionExtension::Crop(c.option, c.w, c.h), c.expected)
        << c.option.width << " x " << c.option.height << " of " << c.w << " x " << c.h << " anchors "
        << static_cast<int>(c.option.anchorX) << "/" << static_cast<int>(c.option.anchorY) << " offsets "
        << c.option.offsetX << "/" << c.option.offsetY;
}

struct PlaceCase {
  ScreenShotOption option;
  int bw, bh, iw, ih;
  RectInt expected;
};

// Top here is the high rows, the reverse of Crop, and offsets are shares of the free space instead
// of the whole image.
TEST(ScreenShotOptionTest, PlaceGivesThePictureRectWithTopMeaningTheTopRows) {
  using H = AnchorHorizontal;
  using V = AnchorVertical;
  // The first case takes its size from the second pair of numbers, 0.6 x 120 = 72 and 0.4 x 120 =
  // 48, and centres it in the first pair: (80 - 48) / 2 = 16. With 50 free, Left with 0.4 starts
  // at 20 and Top with 0.4 at 50 - 20 = 30. Middle with 0.5 gives 25 + 12.5, cut to 37, and Center
  // with 3 stops at 50.
  const PlaceCase cases[] = {
      {ScreenShotOption{}, 120, 80, 120, 120, {24, 16, 72, 48}},
      {Option(0.5f, 0.5f, H::Left, 0, V::Top), 100, 100, 100, 100, {0, 50, 50, 50}},
      {Option(0.5f, 0.5f, H::Right, 0, V::Bottom), 100, 100, 100, 100, {50, 0, 50, 50}},
      // A positive offset moves away from the anchored edge by that share of the free space.
      {Option(0.5f, 0.5f, H::Left, 0.4f, V::Top, 0.4f), 100, 100, 100, 100, {20, 30, 50, 50}},
      {Option(0.5f, 0.5f, H::Right, 0.4f, V::Bottom, 0.4f), 100, 100, 100, 100, {30, 20, 50, 50}},
      // Centre anchors move by a share of half the free space, and stay inside.
      {Option(0.5f, 0.5f, H::Center, 1, V::Middle, -1), 100, 100, 100, 100, {50, 0, 50, 50}},
      {Option(0.5f, 0.5f, H::Center, 3, V::Middle, 0.5f), 100, 100, 100, 100, {50, 37, 50, 50}},
      // A picture taller than the image is cut to it.
      {Option(1, 1), 100, 50, 100, 200, {0, 0, 100, 50}},
      {Option(0.5f, 0.5f, static_cast<H>(9), 0, static_cast<V>(9), 0.5f), 100, 100, 100, 100, {0, 25, 50, 50}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(Korvi::ScreenShotOptionExtension::Place(c.option, c.bw, c.bh, c.iw, c.ih), c.expected)
        << c.option.width << " x " << c.option.height << " anchors " << static_cast<int>(c.option.anchorX) << "/"
        << static_cast<int>(c.option.anchorY) << " offsets " << c.option.offsetX << "/" << c.option.offsetY;
}

struct ResizeCase {
  std::vector<Color32> source;
  int width;
  std::vector<Color32> expected;
};

TEST(ScreenShotResizeTest, ResizeSamplesBilinearlyAtTheLeftEdgeOfEachPixel) {
  const Color32 kYellowish(128, 128, 0, 255), kTeal(0, 128, 128, 255);
  // Four pixels from two sample the source at 0, 0.5, 1 and 1.5. Source pixel centres lie at 0.5
  // and 1.5, so 0 is held at red, 1 falls half way between red and green and gives 128, and 1.5 is
  // pure green. Two from four sample at 0 and 2, the latter half way between green and blue.
  const ResizeCase cases[] = {
      {{kRed, kGreen}, 4, {kRed, kRed, kYellowish, kGreen}},
      {{kRed, kGreen, kBlue, kWhite}, 2, {kRed, kTeal}},
      {{kRed, kGreen}, 0, {}},
  };
  for (const ResizeCase& c : cases) {
    Texture2D source(static_cast<int>(c.source.size()), 1);
    source.SetPixels32(c.source);
    auto resized = ScreenShotMaker::ResizeImage(source, c.width, 1);
    EXPECT_EQ(resized->GetPixels32(), c.expected) << c.source.size() << " -> " << c.width;
  }
}

struct BlendCase {
  std::uint8_t alpha;
  Color32 expected;
};

TEST_F(ScreenShotTest, OverlayMovesEachChannelTowardItsOwnByItsAlpha) {
  const Color32 base(40, 80, 120, 200);
  // At 128 the share is 128 / 255, about 0.502: red goes 40 + 160 x 0.502 = 120, blue 120 - 120 x
  // 0.502 = 60, and alpha moves from 200 toward 128 itself, giving 164.
  const BlendCase cases[] = {
      {0, base},                         // leaves the image as it was
      {255, Color32(200, 100, 0, 255)},  // replaces it, alpha too
      {128, Color32(120, 90, 60, 164)},  // half way
  };
  for (const BlendCase& c : cases) {
    Texture2D image(8, 8);
    image.Fill(base);
    maker->overlay = Solid(Color32(200, 100, 0, c.alpha), 4, 4);
    maker->MergeOverlay(image, Option(1, 1));
    for (const Color32& p : image.GetPixels32()) ASSERT_EQ(p, c.expected) << "alpha " << int{c.alpha};
  }
}

struct PlacementCase {
  ScreenShotOption option;
  RectInt covered;
};

TEST_F(ScreenShotTest, OverlayCoversOnlyItsPlacedRect) {
  // In the last case 0.3 of 10 rows is 3, and half of the 7 left over is cut to 3, so rows 3 to 5
  // are covered.
  const PlacementCase cases[] = {
      {Option(0.5f, 0.5f, AnchorHorizontal::Left, 0, AnchorVertical::Bottom), {0, 0, 5, 5}},
      {Option(0.5f, 0.5f, AnchorHorizontal::Right, 0, AnchorVertical::Top), {5, 5, 5, 5}},
      {Option(1, 0.3f), {0, 3, 10, 3}},
  };
  maker->overlay = Solid(kWhite, 2, 2);
  for (const PlacementCase& c : cases) {
    Texture2D image(10, 10);
    image.Fill(Color32(0, 0, 0, 255));
    maker->MergeOverlay(image, c.option);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= c.covered.x && x < c.covered.x + c.covered.width && y >= c.covered.y &&
                            y < c.covered.y + c.covered.height;
        ASSERT_EQ(image.GetPixel32(x, y), inside ? kWhite : Color32(0, 0, 0, 255)) << "at (" << x << ", " << y << ")";
      }
  }
}

TEST_F(ScreenShotTest, CaptureBlendsTheOverlayAtTheMergePlacementAfterCropping) {
  maker->overlay = Solid(Color32(0, 0, 0, 255), 4, 4);
  maker->merge = Option(0.5f, 1, AnchorHorizontal::Right);  // the right half of the 60 x 40 crop
  auto shot = maker->TakeCroppedScreenShot(200, 200);
  ASSERT_EQ(shot->width(), 60);
  ASSERT_EQ(shot->height(), 40);
  // 0.5 of 60 is 30, so columns 0 to 29 keep the picture and 30 to 59 turn black over the full
  // height.
  EXPECT_EQ(shot->GetPixel32(0, 0), kRed);
  EXPECT_EQ(shot->GetPixel32(29, 39), kBlue);
  EXPECT_EQ(shot->GetPixel32(30, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(shot->GetPixel32(59, 39), Color32(0, 0, 0, 255));
}

TEST_F(ScreenShotTest, OverlayWithoutPixelsIsSkippedWithAWarning) {
  const std::pair<int, int> sizes[] = {{0, 16}, {16, 0}, {0, 0}};
  for (auto [w, h] : sizes) {
    // Emptied per size, so that the count of 1 belongs to this capture alone.
    ClearLogs();
    maker->overlay = std::make_shared<Texture2D>(w, h);
    auto shot = maker->TakeCroppedScreenShot(200, 200);
    ExpectQuadrants(*shot);
    EXPECT_EQ(CountLogs("[ScreenShotMaker] MergeOverlay:: overlay has no pixels", LogType::Warning), 1)
        << w << " x " << h;
  }
}

TEST_F(ScreenShotTest, ReceiversKeepTheirPicturesThroughLaterCapturesClearAndDestroy) {
  std::vector<std::shared_ptr<Texture2D>> received;
  auto keep = [&](std::shared_ptr<Texture2D> shot) { received.push_back(std::move(shot)); };
  maker->TakeScreenShot(200, 200, keep);
  StepFrames(1);
  maker->TakeScreenShot(200, 200, keep);
  StepFrames(1);
  ASSERT_EQ(received.size(), 2u);
  // Each capture makes a new texture; reusing one would change a picture that a receiver already
  // holds.
  EXPECT_NE(received[0], received[1]);
  EXPECT_EQ(maker->lastScreenShot, received[1]);
  maker->Clear();
  // Clear drops the maker's own reference only; the receivers own theirs through shared pointers.
  EXPECT_EQ(maker->lastScreenShot, nullptr);
  maker->TakeScreenShot(200, 200, keep);
  StepFrames(1);
  Object::Destroy(maker->gameObject());
  StepFrames(1);
  ASSERT_EQ(received.size(), 3u);
  for (const auto& shot : received) ExpectQuadrants(*shot);
}

TEST_F(ScreenShotTest, MakerDestroyedBeforeTheEndOfTheFrameNeverCallsBack) {
  int calls = 0;
  maker->TakeScreenShot(200, 200, [&](std::shared_ptr<Texture2D>) { ++calls; });
  // DestroyImmediate removes the maker while the request is still waiting; a callback after that
  // would run for an owner that is gone.
  Object::DestroyImmediate(maker->gameObject());
  StepFrames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(ScreenShotTest, InstanceIsTheMakerActivatedLast) {
  EXPECT_EQ(ScreenShotMaker::instance.get(), maker);
  GameObject* go = GameObject::Create("Later");
  // Adding the component to an inactive object does not activate it, so the instance must not
  // change until SetActive.
  go->SetActive(false);
  auto* later = go->AddComponent<ScreenShotMaker>();
  EXPECT_EQ(ScreenShotMaker::instance.get(), maker);  // not activated yet
  EXPECT_FALSE(later->isEnabled());
  go->SetActive(true);
  EXPECT_EQ(ScreenShotMaker::instance.get(), later);
  EXPECT_TRUE(maker->isEnabled());
}

}  // namespace
