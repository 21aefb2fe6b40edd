#pragma once
#include <ostream>
#include <string>

/// Writes one catalog as JSON lines, one object per row, for --dump-catalog NAME. NAME is one
/// of skins, monsters, groups, items, effects, worlds; the catalogs are built if need be.
/// Returns 0, or 2 (and logs what is accepted) for an unknown name.
int dumpCatalog(const std::string& name, std::ostream& out);
