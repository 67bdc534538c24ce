#include "ManifestDefaultJson.hpp"

#include "ManifestResources.hpp"

// The one resource the program embeds is the manifest text itself.
ManifestDefaultJson::ManifestDefaultJson()
    : bytes_(ManifestResources::manifestText.begin(), ManifestResources::manifestText.end()) {}
