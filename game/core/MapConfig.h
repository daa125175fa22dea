#pragma once
// One map of the catalogue: its template's address, its timings and how many levels are played
// on it in a row. The template is loaded on demand and given back when the game moves to another
// map; every data load starts with all maps unloaded.
//
// The map file itself is read and checked once per data load, when the designer data is read
// (MapTemplate::LoadCatalogue gives each map its template). Loading hands that template out
// through the current engine's asset database (AssetSystem), so completions arrive on the main
// thread in a later frame, never inside LoadMap (unless the map is already loaded).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class MapTemplate;  // game/match: the placeable map, read and checked

class MapConfig {
public:
    using Completion = std::function<void()>;
    using Failure = std::function<void(const std::string& error)>;

    MapConfig();
    ~MapConfig();
    MapConfig(const MapConfig&) = delete;
    MapConfig& operator=(const MapConfig&) = delete;

    std::string mapRef;           // address of the map's template ("maps/house")
    std::string mapName;          // display name; part of analytics event names
    std::string mapPreview;       // sprite of the map
    int32_t nextMapInterval = 0;  // levels played on this map in a row (the catalogue needs >= 1)
    int32_t hideTime = 30;        // seconds of the hiding countdown
    int32_t huntTime = 60;        // seconds of the player-hunter phase
    int32_t runTime = 60;         // seconds of a collect-mode match

    // The template the data load read for `mapRef`; LoadMap hands it out. Absent until then,
    // and a map without one fails to load.
    void SetTemplate(std::shared_ptr<const MapTemplate> map);
    bool HasTemplate() const;
    const MapTemplate* Template() const;  // as read, loaded or not (a preview draws its plan)

    // Makes sure the template is loaded, then runs onComplete: at once when it already is,
    // otherwise when the load arrives. Calls made while a load is on its way join it. A failed
    // load runs no completion: the map stays unloaded, a warning names the map and the reason,
    // and onFailed (when given) is told the error line.
    void LoadMap(Completion onComplete, Failure onFailed = {});
    bool IsLoaded() const;
    bool IsLoading() const;
    // The loaded template; absent (null) while not loaded.
    const MapTemplate* GetMap() const;
    // Gives the template back. Also cancels a load on its way: its completions are dropped, so a
    // map left behind never becomes loaded. Instances already placed in a scene are copies and
    // stay.
    void ReleaseMap();

private:
    struct LoadState;
    // Shared with the database's pending callback, which holds it weakly: a config destroyed
    // before its load arrives is simply forgotten.
    std::shared_ptr<LoadState> _state;
};
