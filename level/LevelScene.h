#pragma once

#include "level/LevelNodeProtocol.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/data/Value.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
class Event;
class EventListener;
} // namespace engine

class LevelAnimation;
class LevelBox2dCollisionHandling;
class LevelContactInfo;
class LevelDevice;
class LevelDictionary;
class LevelGameWorldNode;
class LevelRopeJointNode;

// The shape of every node kind's nodeWithDictionary: the node dictionary and
// the parent in, the new node (already attached to the parent) or null out.
using LevelNodeCreationFunction = std::function<engine::Node*(LevelDictionary* dictionary, engine::Node* parent)>;

// The engine scene of one level file: resolves the screen the level was laid
// out for, builds its node tree, and answers what the nodes ask of their
// scene (design size and offset, game-world rectangle, device suffix, unit
// conversion, cached asset and sprite-body data). The game's level-based
// screens derive from it and take part through the hooks below.
class LevelScene : public engine::Scene, public LevelNodeProtocol {
public:
    // Points per Box2D metre.
    static constexpr float kPtm = 32.0f;

    // Autoreleased scene of the level file; null (after the error line) when
    // it cannot be loaded.
    static LevelScene* createWithContentOfFile(const std::string& path);
    static bool isLevelScene(const engine::Node* node);
    // The node itself when it is a level scene, else the level scene its
    // tree hangs from; null when none.
    static LevelScene* levelSceneOf(const engine::Node* node);

    LevelScene();
    // The children (the game world node with its Box2D world) go with the
    // engine scene, after the scene's own data.
    ~LevelScene() override;

    // Loads the level file; subclasses call it first and give up on false.
    virtual bool initWithContentOfFile(const std::string& path);
    bool isScene() const override { return true; }

    // ---- hooks: input -----------------------------------------------------
    // The single-touch hooks get the first touch of each event.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onMouseScroll(engine::Event* event);
    virtual void didPinchAtLocation(engine::Vec2 location, float delta, bool closing);

    // ---- hooks: nodes, animations, ropes, contacts --------------------------
    // The creation function of the game's own class for a node dictionary
    // with a "subclassNodeType"; null (the default) builds it by "nodeType".
    virtual LevelNodeCreationFunction createNodeObjectForSubclassWithName(std::string subclassName,
                                                                          std::string nodeType);
    virtual void didFinishedPlayingAnimation(LevelAnimation* animation);
    virtual void didFinishedRepetitionOnAnimation(LevelAnimation* animation);
    virtual void didCutRopeJoint(LevelRopeJointNode* rope);
    // Runs inside the Box2D step: must not create or destroy bodies.
    virtual bool shouldDisableContactBetweenNodes(engine::Node* nodeA, engine::Node* nodeB);
    virtual void didBeginContact(const LevelContactInfo& contact);
    virtual void didBeginContactBetweenNodes(engine::Node* nodeA, engine::Node* nodeB, engine::Vec2 contactPoint,
                                             float impulse);
    virtual void didEndContact(const LevelContactInfo& contact);
    virtual void didEndContactBetweenNodes(engine::Node* nodeA, engine::Node* nodeB);

    // ---- what nodes ask -----------------------------------------------------
    engine::Size getDesignResolutionSize() const { return designResolutionSize_; }
    engine::Vec2 getDesignOffset() const { return designOffset_; }
    // Top-left corner and a negative height; all zero without "gameWorld".
    engine::Rect getGameWorldRect() const { return gameWorldRect_; }
    // The level's clear colour ("backgroundColor", black when missing), which
    // loading gives the director.
    engine::Color4F getBackgroundColor() const { return backgroundColor_; }
    std::string getCurrentDeviceSuffix() const;
    bool isLoadingInProgress() const { return loadingInProgress_; }

    // The root nodes, found at any depth on first use; null when absent.
    engine::Node* getBackUINode();
    engine::Node* getGameWorldNode();
    engine::Node* getUINode();

    // The game world node's Box2D world, made on first use; null in a level
    // without a game world node.
    b2World* getBox2dWorld();
    float getPtm() const { return kPtm; }
    b2Vec2 metersFromPoint(const engine::Vec2& point) const { return {point.x / kPtm, point.y / kPtm}; }
    engine::Vec2 pointFromMeters(const b2Vec2& meters) const { return {meters.x * kPtm, meters.y * kPtm}; }
    float metersFromValue(float value) const { return value / kPtm; }
    float valueFromMeters(float value) const { return value * kPtm; }

    // Forwarded to the game world node; nothing happens without one.
    void setBox2dFixedTimeStep(float seconds);
    void setBox2dMinimumTimeStep(float seconds);
    void setBox2dVelocityIterations(int iterations);
    void setBox2dPositionIterations(int iterations);
    void setBox2dMaxSteps(int steps);
    // Metres per second squared; (0, 0) without a game world node.
    engine::Vec2 getGlobalGravity();
    void setGlobalGravity(const engine::Vec2& gravity);

    // The level's traced polygons of a fixture uuid; null when none.
    engine::Ref* tracedFixturesWithUUID(const std::string& uuid) const;

    // ---- late loading and caches ------------------------------------------
    // Registers a node whose lateLoading runs once the whole level exists.
    void addLateLoadingNode(engine::Node* node);
    // The single pass over the registered nodes (nodes registered during it
    // are visited too); called once, at the end of loading.
    void performLateLoading();
    // The asset file's contents ("Name.lvasset" is read from
    // "<level folder>/Name.lvasset.plist"), read once per scene; null when
    // it cannot be read, and then looked up again on the next request.
    LevelDictionary* assetInfoForFile(const std::string& assetFile);
    // How often assetInfoForFile was asked, and how often the cache answered.
    std::size_t getAssetCacheLookups() const { return assetCacheLookups_; }
    std::size_t getAssetCacheHits() const { return assetCacheHits_; }
    bool hasEditorBodyInfoForImageFilePath(const std::string& imagePath) const;
    // Null when none is stored.
    const engine::Value* getEditorBodyInfoForSpriteName(const std::string& frameName,
                                                       const std::string& imagePath) const;
    // Keeps a copy of the first non-null value per frame; the image path gets
    // an entry either way.
    void setEditorBodyInfoForSpriteName(const std::string& frameName, const std::string& imagePath,
                                        const engine::Value& body);

    void onEnter() override;
    void onExit() override;
    // The scene's own end (the director lets it go): its nodes leave their
    // bodies to the world's teardown rather than each removing its own.
    void cleanup() override;
    bool isCleaningUp() const { return cleaningUp_; }

    std::string getTraceName() const override { return "LevelScene"; }

private:
    // The loading steps of initWithContentOfFile, which traces them.
    bool loadContentOfFile(const std::string& path);
    std::vector<LevelDevice*> deviceEntries() const;
    // The rectangle text of a screen-keyed dictionary ("gameWorld",
    // "physicsBoundaries") for this screen, else its "general" one, in
    // design fractions; false when there is none or it is empty.
    static bool screenKeyedRect(const LevelDictionary& root, const std::string& key, engine::Rect& rect);
    void loadGameWorldRect(const LevelDictionary& root);
    void loadGlobalGravity(const LevelDictionary& root);
    // The four edges of "physicsBoundaries", each on a node of its own under
    // the game world node.
    void loadPhysicsBoundaries(const LevelDictionary& root);
    void createPhysicsBoundarySectionFrom(const engine::Vec2& from, const engine::Vec2& to, const std::string& name);
    // The game world node as its class; null when the level has none.
    LevelGameWorldNode* gameWorld();
    void addInputListeners();
    void removeInputListeners();
    // Every active camera below the scene that zooms on pinch or scroll
    // zooms by delta() (asked anew for each camera) about the centre.
    void zoomCameras(const std::function<float()>& delta, const engine::Vec2& center);
    // Every cuttable rope below the scene is cut where the stroke crosses it.
    void cutRopesAlongStroke(const engine::Vec2& from, const engine::Vec2& to);

    engine::Node* backUINode_ = nullptr;
    engine::Node* gameWorldNode_ = nullptr;
    engine::Node* uiNode_ = nullptr;
    std::vector<std::unique_ptr<LevelDevice>> devices_;
    LevelDevice* currentDevice_ = nullptr;
    engine::Size designResolutionSize_;
    engine::Vec2 designOffset_;
    engine::Rect gameWorldRect_;
    engine::Color4F backgroundColor_{0, 0, 0, 1};
    engine::EventListener* touchListener_ = nullptr;
    engine::EventListener* mouseListener_ = nullptr;
    engine::RefPtr<engine::Dictionary> tracedFixtures_;
    std::map<std::string, std::map<std::string, std::unique_ptr<engine::Value>>> editorBodyInfo_;
    engine::RefPtr<engine::Dictionary> assetInfoCache_;
    std::size_t assetCacheLookups_ = 0;
    std::size_t assetCacheHits_ = 0;
    engine::RefPtr<engine::Array> lateLoadingNodes_;
    engine::Vec2 touchStartLocation_;
    bool loadingInProgress_ = false;
    bool cleaningUp_ = false;
    float lastPinchDistance_ = 0.0f;
    // Declared in this order so that the boundaries go before the handler.
    std::unique_ptr<LevelBox2dCollisionHandling> contactHandler_;
    engine::RefPtr<engine::Array> physicsBoundaries_;
};
