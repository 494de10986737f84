SELECT SUM(OperateItems.RMB) Total
FROM "Operates.DB" Operates, "OperateItems.DB" OperateItems
WHERE (Operates.CustNo = :tmpCustNo)
  AND (OperateItems.OperateNo = Operates.OperateNO)
  AND (OperateItems.InOrOut = :TmpInOrOut)
  AND (EXTRACT(YEAR FROM OperateItems.ExecDate) = :CurYear)
  AND (EXTRACT(MONTH FROM OperateItems.ExecDate) = :CurMonth)
