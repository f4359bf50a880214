#pragma once

#include "engine/storage/DeviceStore.h"

#include <string>

namespace KorvoFramework::LocalReactiveProperty {

// How a persistent value of type T sits under its key in the device store.
template <class T> struct LocalPropertyCodec;

template <> struct LocalPropertyCodec<int> {
    static int Read(const Engine::DeviceStore& store, const std::string& key, int defaultValue);
    static void Write(Engine::DeviceStore& store, const std::string& key, int value);
};

template <> struct LocalPropertyCodec<float> {
    static float Read(const Engine::DeviceStore& store, const std::string& key, float defaultValue);
    static void Write(Engine::DeviceStore& store, const std::string& key, float value);
};

template <> struct LocalPropertyCodec<std::string> {
    static std::string Read(const Engine::DeviceStore& store, const std::string& key,
                            const std::string& defaultValue);
    static void Write(Engine::DeviceStore& store, const std::string& key, const std::string& value);
};

// A bool is an int key: 1 for true, 0 for false; it reads true exactly when the int is 1.
template <> struct LocalPropertyCodec<bool> {
    static bool Read(const Engine::DeviceStore& store, const std::string& key, bool defaultValue);
    static void Write(Engine::DeviceStore& store, const std::string& key, bool value);
};

} // namespace KorvoFramework::LocalReactiveProperty
