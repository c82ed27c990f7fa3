#pragma once
// The place on a track that the pointer rests on in one of its windows (a profile window
// hovered at some distance), so every other window of the track can mark it too. One place
// per document, none while the pointer is elsewhere.

#include <array>
#include <map>
#include <optional>

class CVantrelDoc;

struct HoverPlace {
    using Place = std::array<float, 3>; // x, y, z as the document keeps them

    static std::optional<Place> Get(const CVantrelDoc* pDoc)
    {
        const auto it = places.find(pDoc);
        return it == places.end() ? std::nullopt : std::optional<Place>(it->second);
    }
    static void Set(const CVantrelDoc* pDoc, std::optional<Place> place)
    {
        if (place)
            places[pDoc] = *place;
        else
            places.erase(pDoc);
    }

    inline static std::map<const CVantrelDoc*, Place> places;
};
