/*
 * Finds the provider for the key and keeps one listener on it. Awake does the first lookup if a
 * context exists; otherwise a coroutine repeats it and ends in EnableStep, which either listens or
 * starts the next wait. Whichever lookup comes first runs OnAwake, guarded by isAwaken_.
 */
#include "framework/core/DataSetter.h"

#include "framework/time/RoutineUtil.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

void DataSetter<void>::Awake() {
  dataType = dataTypeKey;
  if (DataContext<>::context() == nullptr) {
    StartWait();
    return;
  }
  data = DataContext<>::context()->GetData(dataType);
  if (!isAwaken_) {
    isAwaken_ = true;
    OnAwake();
  }
}

void DataSetter<void>::OnEnable() { EnableStep(); }

void DataSetter<void>::EnableStep() {
  if (data) {
    // Listening once: a setter kept live while disabled is already listening when enabled again.
    if (!listening_) {
      data->AddValueChanged(ValueChangedDelegate(this, &DataSetter<void>::OnValueChanged));
      listening_ = true;
    }
    // Pushed on every enable, even when already listening, with an empty old value.
    OnValueChanged(data->GetValue(), Value());
    isDataInitialized_ = true;
  } else if (taskWaitDataContextReady.IsDone()) {
    StartWait();
  }
}

void DataSetter<void>::StartWait() {
  if (gameObject()->activeInHierarchy()) taskWaitDataContextReady = StartCoroutine(DoWaitDataContextReady());
}

engine::Routine DataSetter<void>::DoWaitDataContextReady() {
  co_await RoutineUtil::waitForEndOfFrame;
  // Cleared before EnableStep, which checks this handle to decide whether a new wait may start.
  taskWaitDataContextReady = engine::Coroutine();
  if (DataContext<>::context() != nullptr) data = DataContext<>::context()->GetData(dataType);
  if (!isAwaken_) {
    isAwaken_ = true;
    OnAwake();
  }
  EnableStep();
}

void DataSetter<void>::OnDisable() {
  if (keepLiveOnDisabled) return;
  if (taskWaitDataContextReady) {
    StopCoroutine(taskWaitDataContextReady);
    taskWaitDataContextReady = engine::Coroutine();
  }
  StopListening();
}

void DataSetter<void>::OnDestroy() {
  _onChanged.RemoveAll(true, true);
  StopListening();
}

void DataSetter<void>::StopListening() {
  // A fresh delegate finds the registered one because it names the same object and function.
  if (data && listening_) data->RemoveValueChanged(ValueChangedDelegate(this, &DataSetter<void>::OnValueChanged));
  listening_ = false;
}

}  // namespace Korvi
