#pragma once

#include "engine/core/MainLoop.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/storage/DeviceStore.h"
#include "framework/reactive/LocalPropertyCodec.h"

#include <string>
#include <utility>

namespace KorvoFramework::LocalReactiveProperty {

// An observable value bound to a key of the device store: it starts as the stored value (the
// default when the key is missing), and every change to a different value is written under
// the key and saved to disk at once. Setting the value it already has writes nothing.
// The store is the current main loop's DeviceStore, looked up on each use, so a value may be
// made before the app opens the store file and outlive a test's loop.
template <class T> class LocalProperty : public Engine::ReactiveProperty<T> {
public:
    LocalProperty(std::string key, const T& defaultValue)
        : Engine::ReactiveProperty<T>(LocalPropertyCodec<T>::Read(Store(), key, defaultValue)),
          m_Key(std::move(key)) {}

    const std::string& Key() const { return m_Key; }

protected:
    void StoreValue(const T& value) override {
        Engine::ReactiveProperty<T>::StoreValue(value);
        Engine::DeviceStore& store = Store();
        LocalPropertyCodec<T>::Write(store, m_Key, value);
        store.Save();
    }

private:
    static Engine::DeviceStore& Store() { return Engine::MainLoop::Get().Service<Engine::DeviceStore>(); }

    std::string m_Key;
};

} // namespace KorvoFramework::LocalReactiveProperty
