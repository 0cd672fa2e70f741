// Frames of the cat screens, as ratios to the 60 fps budget, drawn headless:
//   - a fling through a collection of 60 cats in rows of three, half of them
//     owned with saved pictures; after the first pass no picture is decoded
//     again (counted in pictures_decoded_after_first_pass);
//   - a profile editor frame with a cushion, 3 items and 20 stickers while
//     one sticker is dragged;
//   - the close button's picture: capture, encode and the safe write.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/ui/UIBench.h"
#include "foundation/engine/AssetFiles.h"
#include "game/art/CatTemplates.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatInvenScrollView.h"
#include "game/screens/cats/CatScreenTemplates.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/cats/ProfilePictures.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/AnimResources.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIScrollView.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/storage/UserStorage.h"

namespace {

using namespace engine;

constexpr int kCats = 60;

void LoadCatContent() {
  RegisterAnimationResources();
  TableCat::instance()->Init();
  TableCatItem::instance()->Init();
  CatTemplates::Register();
  CatScreenTemplates::Register();
}

// The table's 24 cats stand for 60: rows cycle through them, and every other id is owned
// and has a saved picture.
std::shared_ptr<ScrollViewBase::DataList> SixtyCats() {
  const std::vector<int> ids = TableCat::instance()->GetCatIds();
  auto rows = std::make_shared<ScrollViewBase::DataList>();
  for (int start = 0; start < kCats; start += 3) {
    std::vector<int> row;
    for (int i = start; i < start + 3; ++i) row.push_back(ids[static_cast<size_t>(i) % ids.size()]);
    rows->push_back(std::make_shared<CatInvenScrollViewItem::Data>(start, row));
  }
  return rows;
}

void SaveFixturePictures() {
  std::filesystem::create_directories(GameManager::GetCatProfilePicDir());
  Texture2D picture(180, 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 180; ++x) picture.SetPixel32(x, y, Color32(200, static_cast<uint8_t>(x), 120, 255));
  const Korvi::Bytes png = picture.EncodeToPNG();
  for (int id : TableCat::instance()->GetCatIds()) {
    UserStorage::CatData cat;
    cat.id = id;
    cat.has = id % 2 == 1;
    cat.friendShip = 3;
    UserStorage::userData.catDatas.push_back(cat);
    if (cat.has) Korvi::AssetFiles::WriteAll(GameManager::GetCatProfilePicFilePath(id), png);
  }
}

void BM_CatCollectionFling(benchmark::State& state) {
  uibench::Scene scene;
  LoadCatContent();
  SaveFixturePictures();
  ProfilePictures::ForgetAll();
  auto* list = CatInvenScrollView::Create(scene.root->transform(), {660, 900});
  list->Init();
  auto rows = SixtyCats();
  list->SetDataList(rows, true, [] {});
  for (int i = 0; i < 4; ++i) scene.Step();
  ui::UIScrollView* sv = list->scrollView.get();
  const float end = static_cast<float>(rows->size()) * CatInvenScrollView::kRowHeight - 900;
  float direction = 1;
  auto frame = [&] {
    const float moved = sv->transform()->localPosition().y - list->originScrollViewLocalPos.y;
    if (moved > end - 300) direction = -1;
    if (moved < 300) direction = 1;
    if (std::abs(sv->currentMomentum().y) < 600) sv->Scroll(-4 * direction);
    scene.Step();
  };
  for (int i = 0; i < 600; ++i) frame();  // the first pass: every row shown once
  const int decoded = ProfilePictures::decodeCount();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["pictures_decoded_after_first_pass"] = ProfilePictures::decodeCount() - decoded;
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_CatCollectionFling)->Unit(benchmark::kMicrosecond);

struct Editor {
  uibench::Scene scene;
  PanelProfile* profile = nullptr;

  Editor() {
    LoadCatContent();
    // The cats of an earlier benchmark in this process would shadow this one's record.
    UserStorage::userData.catDatas.clear();
    UserStorage::SetCurCushion(26);
    UserStorage::CatData cat;
    cat.id = 3;
    cat.has = true;
    cat.cushionID = 27;
    cat.items = {1, 10, 18};
    for (int i = 0; i < 20; ++i)
      cat.stickers.push_back({41 + i, {-0.6f + 0.06f * static_cast<float>(i), 0.3f - 0.03f * i, 0}});
    UserStorage::userData.catDatas.push_back(cat);
    profile = PanelProfile::Create(scene.root->transform());
    profile->Init(Korvi::PopupType::profile);
    profile->Open([] {}, [] {});
    profile->Set(3);
    for (int i = 0; i < 30; ++i) scene.Step();
  }
};

void BM_ProfileEditorDragFrame(benchmark::State& state) {
  Editor editor;
  auto* found = editor.profile->curStickers.Find(41);
  if (!found || !*found) {
    state.SkipWithError("the editor holds no sticker 41");
    return;
  }
  ProfileSticker* dragged = found->get();
  const Vector3 at = ui::UICamera::first()->cachedCamera()->WorldToScreenPoint(dragged->transform()->position());
  Input::InjectPointerDown({at.x, at.y});
  editor.scene.Step();
  long long frames = 0;
  for (auto _ : state) {
    const float dx = 40 * std::sin(static_cast<float>(frames) * 0.1f);
    Input::InjectPointerMove({at.x + dx, at.y});
    editor.scene.Step();
    ++frames;
  }
  Input::InjectPointerUp({at.x, at.y});
  state.counters["stickers"] = static_cast<double>(editor.profile->curStickers.size());
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_ProfileEditorDragFrame)->Unit(benchmark::kMicrosecond);

// The close button's picture, from the click to the file on disk (the popup closing is the
// game manager's, absent here).
void BM_CloseButtonCapture(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    editor.profile->OnClick_Close();
    editor.scene.Step();
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_CloseButtonCapture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
