/*
 * Turns the pointer, wheel and keys into notifications once a frame, for all UI cameras together.
 * Cameras register in one shared RouteState, and the first active one does the routing in Update.
 * Raycast picks the widget, ScrollViewUnder the list to drag, and Notify delivers to the
 * receivers, while scroll views are driven directly. A press fixes the object and the list that
 * later drags and the release go to; hover and tooltips are worked out only while nothing is
 * pressed.
 */
#include "platform/widgets/UICamera.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

namespace {

// Pointer state that has to outlast a frame. The cameras are plain pointers, kept valid by
// OnEnable and OnDisable; the objects are held by Ref, since a handler may destroy them between
// two events.
struct RouteState {
  std::vector<UICamera*> cameras;
  Ref<GameObject> fallThrough, generic, hovered, selected, pressed, target, lastClicked, tooltip;
  Ref<UIScrollView> scroll;  // the list the pressed finger drags, if any
  double tooltipSince = 0;
  bool tooltipShown = false;
  UICamera* current = nullptr;
  Vector2 pressStart, lastPos, tooltipPos;
  bool pressing = false, dragStarted = false;
  // Sum of the lengths of all moves since the press, so a way out and back counts twice.
  float travelled = 0;
  // Far in the past, so that an early click cannot fall within doubleClickTime of it.
  double lastClickTime = -1e9;
};

// Built on first use, so a call made during static initialisation still finds it constructed.
RouteState& R() {
  static RouteState r;
  return r;
}

constexpr KeyCode kRoutedKeys[] = {KeyCode::Escape,    KeyCode::Return,    KeyCode::Backspace,  KeyCode::Delete,
                                   KeyCode::Tab,       KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                   KeyCode::DownArrow, KeyCode::Home,      KeyCode::End};

// Is a widget of panel `below` (seen by camera `belowCam`) drawn under the panel `list` of camera `listCam`?
bool DrawnUnder(const UIPanel* below, const UICamera* belowCam, const UIPanel* list, const UICamera* listCam) {
  // Camera depth decides between cameras, whatever the panel depths: a panel of depth 50 on a
  // camera of depth 0 lies under a panel of depth 1 on a camera of depth 1. Equal depths count as
  // not under.
  if (belowCam != listCam) return belowCam->cachedCamera()->depth < listCam->cachedCamera()->depth;
  return below->depth() < list->depth();
}

// The list a touch at `screen` on `hit` drags (null: none). A list scrolls from anywhere on it: from
// a row or a button in it (the nearest list above the touched widget), from a widget whose
// UIDragScrollView names a list, and from its margins and the gaps between rows, where the finger
// meets nothing or only what is drawn behind the list. A bar or slider drags itself.
UIScrollView* ScrollViewUnder(UIWidget* hit, Vector2 screen) {
  if (hit) {
    for (Transform* t = hit->transform(); t; t = t->parent()) {
      GameObject* go = t->gameObject();
      // Tested before the list on each level, so a bar placed inside a list is reached first and
      // the list stays still.
      if (go->GetComponent<UIScrollBar>() || go->GetComponent<UISlider>()) return nullptr;
      // A list named here settles the search: if it is inactive the answer is null, not some list
      // further up. With no target the climb goes on.
      if (auto* drag = go->GetComponent<UIDragScrollView>(); drag && drag->enabled())
        if (UIScrollView* sv = drag->target()) return sv->isActiveAndEnabled() ? sv : nullptr;
      if (auto* sv = go->GetComponent<UIScrollView>(); sv && sv->isActiveAndEnabled()) return sv;
    }
  }
  // Nothing above the widget claimed the touch, so the lists are now searched by position instead
  // of by parentage.
  UIPanel* hitPanel = hit ? hit->panel() : nullptr;
  UICamera* hitCam = hitPanel ? UICamera::FindCameraForLayer(hitPanel->gameObject()->layer()) : nullptr;
  UIScrollView* best = nullptr;
  const UIPanel* bestPanel = nullptr;
  const UICamera* bestCam = nullptr;
  for (UIPanel* p : UIPanel::list()) {
    auto* sv = p->GetComponent<UIScrollView>();
    if (!sv || !sv->isActiveAndEnabled() || !p->isActiveAndEnabled()) continue;
    const int layerBit = 1 << (p->gameObject()->layer() & 31);
    UICamera* cam = UICamera::FindCameraForLayer(p->gameObject()->layer());
    if (!cam || !(cam->eventReceiverMask & layerBit)) continue;
    if (!p->IsVisible(cam->cachedCamera()->ScreenToWorldPoint({screen.x, screen.y, 0}))) continue;
    // Keeps a list from scrolling beneath a widget that covers it. With no widget hit, each
    // visible list under the point is a candidate.
    if (hitPanel && hitCam && !DrawnUnder(hitPanel, hitCam, p, cam)) continue;
    // Keeps the topmost candidate; on a tie the one found earlier stays.
    if (!best || DrawnUnder(bestPanel, bestCam, p, cam)) {
      best = sv;
      bestPanel = p;
      bestCam = cam;
    }
  }
  return best;
}

}  // namespace

void UICamera::OnEnable() {
  // Registered once at most. The order of this list decides which camera first() returns and so
  // which one routes.
  if (std::find(R().cameras.begin(), R().cameras.end(), this) == R().cameras.end()) R().cameras.push_back(this);
}
void UICamera::OnDisable() {
  auto& c = R().cameras;
  // A camera enabled again joins at the end, so switching one off and on can hand the routing to
  // another.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void UICamera::SetFallThrough(GameObject* go) { R().fallThrough = go; }
GameObject* UICamera::fallThrough() { return R().fallThrough.get(); }
void UICamera::SetGenericEventHandler(GameObject* go) { R().generic = go; }
GameObject* UICamera::hoveredObject() { return R().hovered.get(); }
GameObject* UICamera::selectedObject() { return R().selected.get(); }
GameObject* UICamera::currentTarget() { return R().target.get(); }
Vector2 UICamera::lastTouchPosition() { return R().lastPos; }
UICamera* UICamera::current() { return R().current; }
// Needs more than a held finger: it turns true once the press has moved beyond mouseDragThreshold.
bool UICamera::isDragging() { return R().pressing && R().dragStarted; }

int UICamera::CountInputSources() {
  int held = 0;
  for (int i = 0; i < Input::touchCount(); ++i) {
    TouchPhase phase = Input::GetTouch(i).phase;
    // A finger that ended or was cancelled is still reported in this frame, so it is left out by
    // its phase.
    if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) ++held;
  }
  return held;
}

std::optional<Touch> UICamera::GetTouch(int fingerId) {
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Touch t = Input::GetTouch(i); t.fingerId == fingerId) return t;
  return std::nullopt;
}

void UICamera::SetSelectedObject(GameObject* go) {
  GameObject* old = R().selected.get();
  if (old == go) return;
  // Stored before the notifications, so handlers that ask for selectedObject() already get the new
  // one. The old object hears of its loss first.
  R().selected = go;
  if (old) Notify(old, [](UIEventReceiver& r) { r.OnSelect(false); });
  if (go) Notify(go, [](UIEventReceiver& r) { r.OnSelect(true); });
}

UICamera* UICamera::first() {
  for (UICamera* c : R().cameras)
    if (c->isActiveAndEnabled() && c->cachedCamera()) return c;
  return nullptr;
}

// Takes the first match in registration order; camera depth plays no part.
UICamera* UICamera::FindCameraForLayer(int layer) {
  for (UICamera* c : R().cameras)
    if (c->isActiveAndEnabled())
      if (Camera* cam = c->cachedCamera(); cam && (cam->cullingMask & (1 << (layer & 31)))) return c;
  return nullptr;
}

UIWidget* UICamera::Raycast(Vector2 screen) {
  static std::vector<UICamera*> cams;  // reused: routing runs every frame and must not allocate
  cams.clear();
  for (UICamera* c : R().cameras)
    if (c->isActiveAndEnabled() && c->cachedCamera()) cams.push_back(c);
  // Deepest first, ties in registration order. std::stable_sort would take a buffer from the
  // heap every frame; an insertion sort of the few cameras does not.
  for (size_t i = 1; i < cams.size(); ++i)
    for (size_t j = i; j > 0 && cams[j - 1]->cachedCamera()->depth < cams[j]->cachedCamera()->depth; --j)
      std::swap(cams[j - 1], cams[j]);
  for (UICamera* c : cams) {
    Camera* cam = c->cachedCamera();
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    UIWidget* best = nullptr;
    int bestPanel = 0, bestDepth = 0;
    for (UIPanel* p : UIPanel::list()) {
      int layerBit = 1 << (p->gameObject()->layer() & 31);
      if (!p->isActiveAndEnabled() || !(cam->cullingMask & layerBit) || !(c->eventReceiverMask & layerBit)) continue;
      // A point cut off by the panel's clipping rules out all its widgets at once, before they are
      // tested one by one.
      if (!p->IsVisible(world)) continue;
      p->CollectWidgets();
      for (UIWidget* w : p->drawList()) {
        if (!w->raycastTarget || !w->isActiveAndEnabled() || !w->ContainsWorldPoint(world)) continue;
        // Later in draw order wins ties: it is drawn on top.
        if (!best || p->depth() > bestPanel || (p->depth() == bestPanel && w->depth() >= bestDepth)) {
          // Panel depth outranks widget depth: widget 0 on panel 2 beats widget 99 on panel 1.
          // Panels of equal depth compete by widget depth.
          best = w;
          bestPanel = p->depth();
          bestDepth = w->depth();
        }
      }
    }
    // A hit on a deeper camera ends the search, so cameras of lower depth are asked only when
    // nothing above them was hit.
    if (best) return best;
  }
  return nullptr;
}

void UICamera::Notify(GameObject* go, const std::function<void(UIEventReceiver&)>& call) {
  if (!go || !go->activeInHierarchy()) return;
  // Turns null if a handler destroys the object, which is how the loop below learns to stop.
  Ref<GameObject> keep = go;
  R().target = go;
  auto deliver = [&](GameObject* to) {
    // The count is read anew each round because a handler may add or remove components.
    for (int i = 0; i < to->componentCount(); ++i) {
      Component* c = to->GetComponentAt(i);
      auto* r = dynamic_cast<UIEventReceiver*>(c);
      if (!r) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
      // One receiver that throws is logged and the rest are still served.
      try {
        call(*r);
      } catch (const std::exception& e) {
        Log::Exception(std::string("[UICamera] a notification to ") + to->name() + " threw: " + e.what());
      }
      if (!keep) return;  // destroyed by the handler
    }
  };
  // Skipped when the generic handler is the target itself, which would otherwise be told twice. If
  // it destroys the target, the second delivery is dropped.
  if (GameObject* g = R().generic.get(); g && g != go) deliver(g);
  if (keep) deliver(go);
  R().target = nullptr;
}

void UICamera::Update() {
  RouteState& s = R();
  if (first() != this) return;  // one camera routes the finger for all
  s.current = this;
  Vector2 pos{Input::mousePosition().x, Input::mousePosition().y};
  auto hitObject = [&](Vector2 p) -> GameObject* {
    UIWidget* w = Raycast(p);
    return w ? w->gameObject() : s.fallThrough.get();
  };

  auto hideTooltip = [&] {
    if (s.tooltipShown)
      if (GameObject* t = s.tooltip.get()) Notify(t, [](UIEventReceiver& r) { r.OnTooltip(false); });
    // Cleared even when the object is already gone, so the flag cannot block the next tooltip.
    s.tooltipShown = false;
  };

  if (Input::GetMouseButtonDown(0)) {
    hideTooltip();
    // Forgotten so that the rest time is counted afresh after the release.
    s.tooltip = nullptr;
    UIWidget* hit = Raycast(pos);
    GameObject* go = hit ? hit->gameObject() : s.fallThrough.get();
    s.scroll = ScrollViewUnder(hit, pos);
    if (UIScrollView* sv = s.scroll.get()) sv->Press(true);
    s.pressed = go;
    s.pressing = true;
    s.dragStarted = false;
    s.travelled = 0;
    s.pressStart = s.lastPos = pos;
    if (GameObject* h = s.hovered.get(); h && h != go) Notify(h, [](UIEventReceiver& r) { r.OnHover(false); });
    s.hovered = go;
    // Selection moves before OnPress, so a press handler may select something else and have it
    // last. A press on nothing, with no fall-through object, clears the selection.
    SetSelectedObject(go);
    Notify(go, [](UIEventReceiver& r) { r.OnPress(true); });
  } else if (s.pressing && Input::GetMouseButton(0)) {
    Vector2 delta = pos - s.lastPos;
    if (delta.x != 0 || delta.y != 0) {
      s.travelled += delta.magnitude();
      s.lastPos = pos;
      GameObject* go = s.pressed.get();
      // Measured straight from the start of the press, so a finger that trembles 3 pixels out and
      // back starts no drag at the default 4. Movement before the start is not made up for: two
      // steps of 3 pixels start the drag on the second, and OnDrag gets 3.
      if (!s.dragStarted && (pos - s.pressStart).magnitude() > mouseDragThreshold) {
        s.dragStarted = true;
        Notify(go, [](UIEventReceiver& r) { r.OnDragStart(); });
      }
      if (s.dragStarted) {
        if (UIScrollView* sv = s.scroll.get()) sv->Drag(delta);
        Notify(go, [delta](UIEventReceiver& r) { r.OnDrag(delta); });
      }
    }
  }

  // Not an else of the press above: a press and release reported in the same frame are both
  // handled.
  if (s.pressing && Input::GetMouseButtonUp(0)) {
    Vector2 delta = pos - s.lastPos;
    s.lastPos = pos;
    GameObject* go = s.pressed.get();
    // Passes on the movement of the release frame, which the held branch does not see.
    if (s.dragStarted && (delta.x != 0 || delta.y != 0)) {
      s.travelled += delta.magnitude();
      if (UIScrollView* sv = s.scroll.get()) sv->Drag(delta);
      Notify(go, [delta](UIEventReceiver& r) { r.OnDrag(delta); });
    }
    // The list lets go first: a button released in it sees the list already flinging.
    UIScrollView* scrolled = s.scroll.get();
    if (scrolled) scrolled->Press(false);
    s.scroll = nullptr;
    // Tested again at the release point; the fall-through object counts here too, so a press and
    // release on empty space can click it.
    GameObject* under = hitObject(pos);
    if (s.dragStarted) {
      Notify(go, [](UIEventReceiver& r) { r.OnDragEnd(); });
      if (under) Notify(under, [go](UIEventReceiver& r) { r.OnDrop(go); });
    }
    Notify(go, [](UIEventReceiver& r) { r.OnPress(false); });
    // A finger that went back and forth on a list scrolled it: it counts the way it travelled, not where it ended.
    const float moved = scrolled ? s.travelled : (pos - s.pressStart).magnitude();
    // With the defaults, a drag of 7 pixels is still a click. Going 8 out and 8 back has moved 16
    // on a list, which is no click, but 0 elsewhere, which is one.
    bool isClick = go && under == go && (!s.dragStarted || moved < mouseClickThreshold);
    if (isClick) {
      Notify(go, [](UIEventReceiver& r) { r.OnClick(); });
      double now = Time::unscaledTimeAsDouble();
      if (s.lastClicked.get() == go && now - s.lastClickTime < doubleClickTime) {
        Notify(go, [](UIEventReceiver& r) { r.OnDoubleClick(); });
        // Forgetting the object makes a third quick click start a new pair: clicks at 0, 0.2 and
        // 0.4 seconds give one double click, on the second.
        s.lastClicked = nullptr;
      } else {
        s.lastClicked = go;
        s.lastClickTime = now;
      }
    }
    s.pressing = false;
    s.dragStarted = false;
    s.pressed = nullptr;
  } else if (!s.pressing) {
    // Hover follows the pointer while no button is held.
    UIWidget* w = Raycast(pos);
    GameObject* go = w ? w->gameObject() : nullptr;
    if (go != s.hovered.get()) {
      if (GameObject* h = s.hovered.get()) Notify(h, [](UIEventReceiver& r) { r.OnHover(false); });
      s.hovered = go;
      if (go) Notify(go, [](UIEventReceiver& r) { r.OnHover(true); });
    }
    // The tooltip's clock starts again whenever the pointer moves or rests on another object.
    GameObject* tip = go ? go : s.fallThrough.get();
    const double now = Time::unscaledTimeAsDouble();
    if (tip != s.tooltip.get() || pos != s.tooltipPos) {
      hideTooltip();
      s.tooltip = tip;
      s.tooltipSince = now;
      s.tooltipPos = pos;
    } else if (tip && !s.tooltipShown && now - s.tooltipSince >= tooltipDelay) {
      s.tooltipShown = true;
      Notify(tip, [](UIEventReceiver& r) { r.OnTooltip(true); });
    }
  }

  Vector2 wheel = Input::mouseScrollDelta();
  if (wheel.y != 0) {
    // The wheel turns the list under the pointer, wherever on it the pointer rests.
    UIWidget* hit = Raycast(pos);
    if (UIScrollView* sv = ScrollViewUnder(hit, pos))
      sv->Scroll(wheel.y);
    else
      Notify(hit ? hit->gameObject() : s.fallThrough.get(), [wheel](UIEventReceiver& r) { r.OnScroll(wheel.y); });
  }
  // Worked out for each notification, so when a key handler moves the selection, later events of
  // the same frame go to the new object.
  auto keyTarget = [&] { return s.selected ? s.selected.get() : s.fallThrough.get(); };
  for (KeyCode k : kRoutedKeys)
    if (Input::GetKeyDown(k)) Notify(keyTarget(), [k](UIEventReceiver& r) { r.OnKey(k); });
  if (const std::string& typed = Input::inputString(); !typed.empty())
    Notify(keyTarget(), [&typed](UIEventReceiver& r) { r.OnInput(typed); });
  // Sent last, so text typed in the same frame arrives before the submit. Return has by then also
  // gone out through OnKey.
  if (Input::GetKeyDown(KeyCode::Return)) Notify(keyTarget(), [](UIEventReceiver& r) { r.OnSubmit(); });
}

}  // namespace engine::ui
