#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class String;

// The older reference-counted dictionary: string keys, engine objects as
// values (retained while they are in it). Entries keep the order in which
// their keys were first set, which for a loaded file is the file's order.
class Dictionary : public Ref {
public:
    using Entry = std::pair<std::string, Ref*>;

    // Autoreleased empty dictionary.
    static Dictionary* create();
    // Autoreleased dictionary read from the property list at `fullPath` (a full
    // path such as FileUtils::fullPathForFilename gives), every scalar as a
    // String. A missing or unreadable file, or one whose root is not a
    // dictionary, gives an empty dictionary.
    static Dictionary* createWithContentsOfFile(const std::string& fullPath);
    ~Dictionary() override;

    // Null when absent.
    Ref* objectForKey(const std::string& key) const;
    // The entry when it is a String; otherwise (absent, or a container or a
    // boxed number) a shared empty String. Never null.
    const String* valueForKey(const std::string& key) const;
    // Retains the object; replaces (and releases) an earlier value of the key
    // without moving the entry. A null object is ignored.
    void setObject(Ref* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    // Keys in entry order.
    std::vector<std::string> allKeys() const;
    std::size_t count() const { return entries_.size(); }

    // Entries in order, as (key, object) pairs.
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    virtual bool init() { return true; }

protected:
    Dictionary() = default;
    template <class T, class... Params, class... Args>
    friend T* createWith(bool (T::*)(Params...), Args&&...);

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> positions_;
};

} // namespace engine
