#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references given up by autorelease() until drain(), which the main
// loop calls once per frame. Pools nest: a pool made on the stack becomes the
// current one until it is destroyed (and drains then).
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far; objects autoreleased while draining
    // wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
