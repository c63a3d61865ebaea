#ifndef VELMARK_PARSER_DATAHOLDER_H
#define VELMARK_PARSER_DATAHOLDER_H

#include <memory>
#include <string>
#include <vector>

#include "parser/TGenericData.h"

/// An ordered list of named values that owns its elements.
class DataHolder {
 public:
  DataHolder() = default;
  DataHolder(const DataHolder& other);
  DataHolder& operator=(const DataHolder& other);

  /// Appends a copy of `data` (name, value and kind).
  void addData(const TGenericData& data);
  /// The first element named `name`; appends an empty one of kind none when there is none.
  TGenericData* getData(const std::string& name);
  /// The first element named `name`, or null.
  TGenericData* findData(const std::string& name);
  const TGenericData* findData(const std::string& name) const;
  void clear();

 private:
  std::vector<std::unique_ptr<TGenericData>> elements;
};

#endif
