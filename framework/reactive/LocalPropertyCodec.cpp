/*
 * Translates int, float, string and bool values to and from entries of the device store.
 * LocalProperty reads once in its constructor and writes on each change; the writes here only set
 * the entry, and LocalProperty calls Save afterwards.
 */
#include "framework/reactive/LocalPropertyCodec.h"

namespace KorvoFramework::LocalReactiveProperty {

int LocalPropertyCodec<int>::Read(const Engine::DeviceStore& store, const std::string& key,
                                  int defaultValue) {
    return store.GetInt(key, defaultValue);
}

void LocalPropertyCodec<int>::Write(Engine::DeviceStore& store, const std::string& key, int value) {
    store.SetInt(key, value);
}

float LocalPropertyCodec<float>::Read(const Engine::DeviceStore& store, const std::string& key,
                                      float defaultValue) {
    return store.GetFloat(key, defaultValue);
}

void LocalPropertyCodec<float>::Write(Engine::DeviceStore& store, const std::string& key, float value) {
    store.SetFloat(key, value);
}

std::string LocalPropertyCodec<std::string>::Read(const Engine::DeviceStore& store, const std::string& key,
                                                  const std::string& defaultValue) {
    return store.GetString(key, defaultValue);
}

void LocalPropertyCodec<std::string>::Write(Engine::DeviceStore& store, const std::string& key,
                                            const std::string& value) {
    store.SetString(key, value);
}

bool LocalPropertyCodec<bool>::Read(const Engine::DeviceStore& store, const std::string& key,
                                    bool defaultValue) {
    // The default takes the same int form as a stored value: with no entry, a default of true
    // becomes 1 and compares equal to 1. A stored 2 reads false even when the default is true.
    return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalPropertyCodec<bool>::Write(Engine::DeviceStore& store, const std::string& key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

} // namespace KorvoFramework::LocalReactiveProperty
