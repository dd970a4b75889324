#pragma once
// The renderers and cameras of a scene. Each frame every enabled camera, in
// increasing depth, draws the renderers of its culling mask sorted by render
// order, then sorting order, then the order they were added.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderEffects.h"

struct SDL_Renderer;

namespace engine {

class RenderScene {
public:
    RenderScene() = default;
    // It keeps pointers into its own records.
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    // Held weakly: a renderer or camera that its owner drops leaves the scene.
    // A renderer added again moves to the end of the order (once listed).
    void Add(const std::shared_ptr<Renderer>& renderer);
    void AddCamera(const std::shared_ptr<Camera>& camera);
    void Remove(const Renderer* renderer);
    void RemoveCamera(const Camera* camera);

    void Render(RenderDevice& device);
    void RenderCamera(RenderDevice& device, const Camera& camera);
    // Convenience for the display's draw pass.
    void Render(SDL_Renderer* renderer);

    struct Stats {
        std::size_t drawCalls = 0, triangles = 0, skipped = 0;
    };
    const Stats& lastStats() const { return stats_; }
    std::size_t rendererCount();

private:
    void DrawItemTo(RenderDevice& device, const DrawItem& item, const Matrix4x4& viewProj, Rect viewport,
                    const Camera& camera);
    // A quad's corners in scratch_; false when one lies behind the camera.
    bool QuadToDevice(const DrawItem& item, const Matrix4x4& mvp, float hw, float hh);

    // Removing is marking: a scene switch disables thousands of renderers in
    // a frame, and each one searching the list made that frame quadratic.
    // An entry is live while the key's listed serial is its own (a key
    // added again, or reused by a new renderer, gets a new one); dead
    // entries go at the next prune. Entries lie in the order of their
    // serials, so the dead ones' serials, sorted, are found in one walk.
    struct Entry {
        std::weak_ptr<Renderer> renderer;
        Renderer* key;
        std::uint64_t serial;
    };
    std::vector<Entry> renderers_;
    std::unordered_map<const Renderer*, std::uint64_t> listed_;
    std::uint64_t nextSerial_ = 0;
    std::vector<std::uint64_t> deadSerials_;  // entries marked dead and not yet dropped
    // Drops the dead entries; with expired, those whose renderer is gone too
    // (a camera's pass drops these itself, as it meets them).
    void Prune(bool expired);
    // Forgets an entry whose renderer is gone.
    void DropExpired(const Entry& entry);
    std::vector<std::weak_ptr<Camera>> cameras_;
    void SortByOrders();
    struct OrderKey {
        int renderOrder, sortingOrder;
        std::uint32_t index;
        bool operator==(const OrderKey&) const = default;
    };
    std::vector<OrderKey> orderKeys_;
    // The keys of the last frame that sorted, as collected, and the places
    // they sorted to.
    std::vector<OrderKey> keysBefore_;
    std::vector<std::uint32_t> orderBefore_;
    std::vector<DrawItem> items_, sorted_;
    std::vector<ShaderEffects> effects_;  // each item's, on a device that draws them
    // What a draw's block and material resolve to, by the two: a frame has
    // thousands of draws and a few dozen pairs, and each look-up went through
    // three maps of names. Taken while the block's, the material's and the
    // globals' stamps are those it was read with.
    struct Resolved {
        std::uint64_t blockStamp = 0, materialStamp = 0, globalsStamp = 0;
        Color tint;
        Texture* texture = nullptr;  // the main texture, held by the block, material or globals
        bool channelShaded = false;
        ShaderEffects effects;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    const Resolved& ResolvedFor(const ResolvedProperties& properties);
    std::unordered_map<std::pair<const void*, const void*>, Resolved, PairHash> resolved_;
    // The pairs last asked for, newest first, and theirs in resolved_: a
    // map's draws go back and forth between a few (a unit's icon and tag).
    static constexpr std::size_t kRecentResolved = 4;
    struct RecentResolved {
        std::pair<const void*, const void*> key;
        Resolved* resolved = nullptr;
    };
    RecentResolved recentResolved_[kRecentResolved];
    std::vector<DeviceVertex> scratch_, halo_;
    std::vector<int> visibleIndices_;
    std::vector<const Mesh*> reported_;
    Stats stats_;
};

}  // namespace engine
