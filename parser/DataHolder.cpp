/*
 * Keeps named values in insertion order, each allocated on its own, so a pointer from getData or
 * findData survives later additions and ends with clear, assignment or destruction of the holder.
 */
#include "parser/DataHolder.h"

DataHolder::DataHolder(const DataHolder& other) { *this = other; }

DataHolder& DataHolder::operator=(const DataHolder& other) {
  // Without this, clear would empty the source before it is copied.
  if (this == &other) return *this;
  clear();
  for (const std::unique_ptr<TGenericData>& element : other.elements) addData(*element);
  return *this;
}

void DataHolder::addData(const TGenericData& data) {
  elements.push_back(std::make_unique<TGenericData>(data));
}

TGenericData* DataHolder::getData(const std::string& name) {
  TGenericData* found = findData(name);
  if (found != nullptr) return found;
  TGenericData fresh;
  fresh.setName(name);
  addData(fresh);
  return elements.back().get();
}

TGenericData* DataHolder::findData(const std::string& name) {
  for (const std::unique_ptr<TGenericData>& element : elements) {
    if (element->getName() == name) return element.get();
  }
  return nullptr;
}

const TGenericData* DataHolder::findData(const std::string& name) const {
  // The cast only shares the search, which modifies nothing.
  return const_cast<DataHolder*>(this)->findData(name);
}

void DataHolder::clear() { elements.clear(); }
